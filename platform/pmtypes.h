// Basic types, handles and records of the platform layer.
//
// Integer widths are the platform's: LONG/ULONG are 32 bits, SHORT/USHORT 16. Handles are
// pointer-sized so a backend may store an address in them. Text is single-byte code page 850.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using CHAR = char;
using UCHAR = std::uint8_t;
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = ULONG;
using APIRET = ULONG;
using PSZ = char *;
using PCSZ = const char *;
using PCH = char *;
using PVOID = void *;
using PLONG = LONG *;
using PULONG = ULONG *;
using PSHORT = SHORT *;
using PUSHORT = USHORT *;
using PBYTE = BYTE *;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// Calling-convention markers of window procedures; empty here.
#define APIENTRY
#define EXPENTRY

using LHANDLE = std::uintptr_t;
using HWND = LHANDLE;
using HPS = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HMODULE = LHANDLE;
using HPOINTER = LHANDLE;
using HBITMAP = LHANDLE;
using HACCEL = LHANDLE;
using HDC = LHANDLE;
using HFILE = LHANDLE;
using PHWND = HWND *;

inline constexpr LHANDLE NULLHANDLE = 0;

// Message parameters and results carry integers or pointers.
using MPARAM = void *;
using MRESULT = void *;
using PMPARAM = MPARAM *;

using PFNWP = MRESULT (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

struct POINTL {
    LONG x;
    LONG y;
};
using PPOINTL = POINTL *;

// Inclusive-exclusive: (xLeft, yBottom) is inside, (xRight, yTop) just outside.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
using PRECTL = RECTL *;

struct SIZEL {
    LONG cx;
    LONG cy;
};
using PSIZEL = SIZEL *;

struct DATETIME {
    UCHAR hours;
    UCHAR minutes;
    UCHAR seconds;
    UCHAR hundredths;
    UCHAR day;
    UCHAR month;
    USHORT year;
    SHORT timezone; // minutes west of UTC (UTC = local time + timezone), -1 when unknown
    UCHAR weekday;  // 0 = Sunday
};
using PDATETIME = DATETIME *;

inline constexpr int FACESIZE = 32;

// Font metrics in device units of the presentation space; 228 bytes like the platform's record,
// so a query for its full size copies everything. Fields beyond those listed are reserved.
struct FONTMETRICS {
    CHAR szFamilyname[FACESIZE];
    CHAR szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lEmHeight;
    LONG lXHeight;
    LONG lMaxAscender;
    LONG lMaxDescender;
    LONG lLowerCaseAscent;
    LONG lLowerCaseDescent;
    LONG lInternalLeading;
    LONG lExternalLeading;
    LONG lAveCharWidth;
    LONG lMaxCharInc;
    LONG lEmInc;
    LONG lMaxBaselineExt;
    BYTE reserved[228 - 2 * FACESIZE - 2 * 2 - 12 * 4];
};
using PFONTMETRICS = FONTMETRICS *;
static_assert(sizeof(FONTMETRICS) == 228);

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};
using PQMSG = QMSG *;

inline constexpr int CCHMAXPATH = 260;

using APSZ = PSZ[1];
using PAPSZ = APSZ *;

// Standard file dialog record (WinFileDlg). Texts are CP850. On entry szFullFile holds the
// initial file name or pattern. After DID_OK, path is the chosen file as the file system names it
// (bytes, any length) and szFullFile its CP850 form, for display only and cut to CCHMAXPATH - 1
// bytes.
struct FILEDLG {
    ULONG cbSize;
    ULONG fl; // FDS_* flags
    ULONG ulUser;
    LONG lReturn; // DID_OK / DID_CANCEL after the dialog
    LONG lSRC;    // FDS_SUCCESSFUL or an FDS_ERR_* code
    PSZ pszTitle;
    PSZ pszOKButton;
    PFNWP pfnDlgProc;
    PSZ pszIType;
    PAPSZ papszITypeList;
    PSZ pszIDrive;
    PAPSZ papszIDriveList;
    HMODULE hMod;
    CHAR szFullFile[CCHMAXPATH];
    PAPSZ papszFQFilename;
    ULONG ulFQFCount;
    USHORT usDlgId;
    SHORT x;
    SHORT y;
    SHORT sEAType;
    std::string path;
};
using PFILEDLG = FILEDLG *;

// Packing helpers for message parameters and results.
inline MPARAM MPFROMP(const void *p) { return const_cast<void *>(p); }
inline MPARAM MPFROMHWND(HWND h) { return reinterpret_cast<MPARAM>(h); }
inline MPARAM MPFROMLONG(ULONG l)
{
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(l));
}
inline MPARAM MPFROMSHORT(USHORT s) { return MPFROMLONG(s); }
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi)
{
    return MPFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline MPARAM MPFROMCHAR(UCHAR c) { return MPFROMLONG(c); }
inline MPARAM MPFROMSH2CH(USHORT s, UCHAR c1, UCHAR c2)
{
    return MPFROMLONG(
        static_cast<ULONG>(s) | (static_cast<ULONG>(c1) << 16) | (static_cast<ULONG>(c2) << 24));
}
inline constexpr MPARAM MPVOID = nullptr;

inline ULONG LONGFROMMP(MPARAM mp)
{
    return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp));
}
inline PVOID PVOIDFROMMP(MPARAM mp) { return mp; }
inline HWND HWNDFROMMP(MPARAM mp) { return reinterpret_cast<HWND>(mp); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) & 0xFFFF); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) >> 16); }
inline UCHAR CHAR1FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp)); }
inline UCHAR CHAR2FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 8); }
inline UCHAR CHAR3FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 16); }
inline UCHAR CHAR4FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 24); }

inline MRESULT MRFROMP(const void *p) { return const_cast<void *>(p); }
inline MRESULT MRFROMLONG(ULONG l)
{
    return reinterpret_cast<MRESULT>(static_cast<std::uintptr_t>(l));
}
inline MRESULT MRFROMSHORT(USHORT s) { return MRFROMLONG(s); }
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi)
{
    return MRFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline ULONG LONGFROMMR(MRESULT mr)
{
    return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mr));
}
inline PVOID PVOIDFROMMR(MRESULT mr) { return mr; }
inline USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr) & 0xFFFF); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return static_cast<USHORT>(LONGFROMMR(mr) >> 16); }

inline constexpr ULONG MAKEULONG(USHORT lo, USHORT hi)
{
    return static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16);
}
inline constexpr LONG MAKELONG(USHORT lo, USHORT hi)
{
    return static_cast<LONG>(MAKEULONG(lo, hi));
}
inline constexpr USHORT MAKEUSHORT(UCHAR lo, UCHAR hi)
{
    return static_cast<USHORT>(lo | (hi << 8));
}

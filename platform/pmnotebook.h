// Notebook control: the record of the text queries and the deletion kinds. The BKM_* messages
// and the BKA_* attributes are in pmwinconst.h.
//
// BKM_QUERYTABTEXT / BKM_QUERYSTATUSLINETEXT: mp1 = page id, mp2 = BOOKTEXT*; copies at most
// textLen - 1 characters and a NUL into pString and returns the length of the whole text.
// BKM_QUERYPAGEID: mp1 = page id (ignored for BKA_FIRST, BKA_LAST, BKA_TOP),
// mp2 = MPFROM2SHORT(BKA_FIRST / BKA_LAST / BKA_NEXT / BKA_PREV / BKA_TOP, 0); returns the
// page id or 0. BKM_QUERYPAGESTYLE: mp1 = page id; returns the BKA_* style it was inserted with.
// BKM_DELETEPAGE: mp1 = page id, mp2 = BKA_SINGLE or BKA_ALL; the page windows stay.
#pragma once

#include "platform/pmtypes.h"

struct BOOKTEXT {
    PSZ pString;
    ULONG textLen;
};
using PBOOKTEXT = BOOKTEXT *;

inline constexpr USHORT BKA_SINGLE = 0x0001;
inline constexpr USHORT BKA_ALL = 0x0002;

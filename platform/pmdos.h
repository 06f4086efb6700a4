// Control-program services: date and time, deleting a file.
#pragma once

#include "platform/pmtypes.h"

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;

// The current local date and time from the backend (tests fix it there).
APIRET DosGetDateTime(PDATETIME dateTime);

// Deletes the file of that path, bytes of the file system (not a CP850 text): a regular file, or
// a symbolic link itself (not the file it leads to). A folder, a device, a named pipe and a
// socket are no files and stay (ERROR_ACCESS_DENIED). NO_ERROR, ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND or ERROR_ACCESS_DENIED; ERROR_INVALID_PARAMETER for a null path.
APIRET DosDelete(PCSZ fileName);

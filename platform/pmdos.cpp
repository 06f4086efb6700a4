/*
 * Takes the time from the current backend and deletes files with POSIX calls, reporting APIRET
 * codes.
 */
#include "platform/pmdos.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend.h"

APIRET DosGetDateTime(PDATETIME dateTime)
{
    if (!dateTime)
        return ERROR_INVALID_PARAMETER;
    *dateTime = pm::CurrentBackend().Now();
    return NO_ERROR;
}

APIRET DosDelete(PCSZ fileName)
{
    if (!fileName)
        return ERROR_INVALID_PARAMETER;
    struct stat st { };
    // lstat examines a link itself, so one leading to a folder passes; if lstat fails, unlink
    // still runs and decides the result.
    if (lstat(fileName, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return ERROR_ACCESS_DENIED;
    // unlink, not remove: a directory is not a file and must stay.
    if (unlink(fileName) == 0)
        return NO_ERROR;
    switch (errno) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    // Every other errno ends here, such as EROFS or ELOOP.
    default: return ERROR_ACCESS_DENIED;
    }
}

#include "platform/pmdos.h"

#include <cerrno>
#include <string>

#include <unistd.h>

#include "platform/backend.h"
#include "platform/cp850.h"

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
    const std::string path = pm::Cp850ToUtf8(fileName);
    // unlink, not remove: a directory is not a file and must stay.
    if (unlink(path.c_str()) == 0)
        return NO_ERROR;
    switch (errno) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    default: return ERROR_ACCESS_DENIED;
    }
}

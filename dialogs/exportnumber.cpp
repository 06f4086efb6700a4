#include "dialogs/exportnumber.h"

#include "registerforms.h"

#include "basedata/basedata.h"
#include "shell/shell.h"

void RegisterForms()
{
    Shell::registerForms();
    Basedata::registerForms();
}

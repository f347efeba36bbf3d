#include "registerforms.h"

#include "shell/shell.h"

void RegisterForms()
{
    Shell::registerForms();
}

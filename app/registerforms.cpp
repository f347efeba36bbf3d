#include "registerforms.h"

#include "basedata/basedata.h"
#include "editors/editors.h"
#include "picks/picks.h"
#include "purchasing/purchasing.h"
#include "sales/sales.h"
#include "search/search.h"
#include "shell/shell.h"

void RegisterForms()
{
    Shell::registerForms();
    Basedata::registerForms();
    Picks::registerForms();
    Search::registerForms();
    Editors::registerForms();
    Purchasing::registerForms();
    Sales::registerForms();
}

#include "registerforms.h"

#include "admin/settings.h"
#include "admin/yearclose.h"
#include "ads/ads.h"
#include "basedata/basedata.h"
#include "cash/cash.h"
#include "editors/editors.h"
#include "opening/opening.h"
#include "picks/picks.h"
#include "purchasing/purchasing.h"
#include "reports/reports.h"
#include "sales/sales.h"
#include "search/search.h"
#include "shell/shell.h"
#include "stock/stock.h"

void RegisterForms()
{
    Shell::registerForms();
    Basedata::registerForms();
    Picks::registerForms();
    Search::registerForms();
    Editors::registerForms();
    Purchasing::registerForms();
    Sales::registerForms();
    Cash::registerForms();
    Opening::registerForms();
    Stock::registerForms();
    Reports::registerForms();
    Admin::registerCloseForms();
    Admin::registerSettingsForms();
    Ads::registerForms();
}

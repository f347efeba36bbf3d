#include "basedata/baselist.h"
#include "basedata/frmjbxx_partner.h"
#include "basedata/frmjbxx_spgl.h"
#include "search/frmjbxx_search.h"
#include "search/search.h"

namespace Search {
void registerForms()
{
    // The base-data lists open their search here; each search refills the list through its fill method.
    BaseList::openSearch = [](BaseList* list, const QString& caption) {
        openBaseSearch(list, list->formName(), caption,
                       [list](const QString& sql, const QVariantList& params) { list->fill(sql, params); });
    };
    PartnerList::openSearch = [](PartnerList* list, const QString& caption) {
        openBaseSearch(list, list->formName(), caption,
                       [list](const QString& sql, const QVariantList& params) { list->wldwbsql_wgfz(sql, params); });
    };
    frmjbxx_spgl::openSearch = [](frmjbxx_spgl* list, const QString& caption) {
        openBaseSearch(list, list->objectName(), caption, [list](const QString& sql, const QVariantList& params) {
            list->zcx_spxxbsql_wgfz(sql, params);
        });
    };
}
}  // namespace Search

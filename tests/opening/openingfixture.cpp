#include "openingfixture.h"

#include "core/context.h"
#include "opening/opening.h"
#include "picks/frmxz_gys.h"
#include "picks/frmxz_sp.h"
#include "support/catalogue.h"

void OpeningTest::SetUp()
{
    FormTest::SetUp();
    lc::qybz = 0;
    Opening::registerForms();
    Catalogue::category(*m_db, 0, "key0001", "五金");
    Catalogue::category(*m_db, 1, "key0001", "华东");
    Catalogue::category(*m_db, 2, "key0002", "华北");
    m_ckA = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号库')");
    m_ckB = insert("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号库')");
    m_bolt = Catalogue::goods(*m_db, "key0001", "LS01", "螺栓", "LS", {0, 0, 0, 0, 1.5, 0, 0, 0});
    m_nut = Catalogue::goods(*m_db, "key0001", "LM01", "螺母", "LM", {0, 0, 0, 0, 0, 0, 0, 0});
    m_bare = Catalogue::goods(*m_db, "key0001", "DP01", "垫片", "DP");
    exec("UPDATE spxxb SET spdw = '个', ggxh = 'M8' WHERE id = ?", {m_bolt});
    exec("UPDATE spxxb SET dqsl = 0, pjjj = 0");  // no stock yet: opening stock brings it
    m_gysA = Catalogue::partner(*m_db, 1, "key0001", {"G001", "甲供应商", "JGYS"});
    m_gysB = Catalogue::partner(*m_db, 1, "key0001", {"G002", "乙供应商", "YGYS"});
    m_khA = Catalogue::partner(*m_db, 2, "key0002", {"K001", "甲客户", "JKH"});
    m_khB = Catalogue::partner(*m_db, 2, "key0002", {"K002", "乙客户", "YKH"});
}

double OpeningTest::num(const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = m_db->query(sql, params);
    return rs && !rs->eof() ? rs->num(0) : -999999;
}

namespace {
template <class Dialog>
void pickRow(const QString& key, const QString& name)
{
    TestSupport::onDialog<Dialog>([key, name](Dialog* d) {
        FlexGrid* g = d->VSFlexGrid1;
        const int row = TestSupport::column(g, key).indexOf(name) + 1;
        ASSERT_GT(row, 0) << name.toStdString();
        g->Select(row, 1);
        d->cmdxz->click();
    });
}
}  // namespace

void OpeningTest::pickSupplier(const QString& name)
{
    pickRow<frmxz_gys>("dwmc", name);
}

void OpeningTest::pickCustomer(const QString& name)
{
    pickRow<frmxz_kh>("dwmc", name);
}

void OpeningTest::pickGoods(const QString& name)
{
    pickRow<frmxz_sp>("spmc", name);
}

void OpeningTest::startUseElsewhere()
{
    exec("UPDATE xtglb SET qybz = 1");
}

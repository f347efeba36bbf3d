// The rows a receipt names, tested by its save inside the transaction: each one gone at the moment of saving
// refuses a new receipt and a changed one with the kind's message, and nothing is written; tested again as the
// stored receipt is opened.
#include <gtest/gtest.h>

#include "support/formdriver.h"
#include "support/postingfixture.h"

namespace {
struct Reference {
    const char* what;
    const char* gone;  // the statement that takes the row away
    PostStatus status;
    const char* message;
};

const Reference kReferences[] = {
    {"supplier", "DELETE FROM wldwb WHERE dwmc='华东供应商'", PostStatus::PartnerMissing,
     "无该供应商，请重新选择供应商！"},
    {"supplier now a customer", "UPDATE wldwb SET dwlx=2 WHERE dwmc='华东供应商'", PostStatus::PartnerMissing,
     "无该供应商，请重新选择供应商！"},
    {"handler", "DELETE FROM ygxxb", PostStatus::ReferenceMissing, "该经办人已经删除！"},
    {"warehouse", "DELETE FROM ckglb WHERE ckmc='一号库'", PostStatus::ReferenceMissing, "该仓库已经删除！"},
    {"account", "DELETE FROM yhzhb WHERE yhmc='工商银行'", PostStatus::ReferenceMissing, "该银行账户已经删除！"},
    {"goods of a line", "DELETE FROM spxxb WHERE spmc='螺母'", PostStatus::GoodsMissing, "商品信息有误，请检查！"},
    {"every goods item", "DELETE FROM spxxb", PostStatus::GoodsMissing, "无商品信息！"},
};

void PrintTo(const Reference& r, std::ostream* os)
{
    *os << r.what;
}

class ReferencesTest : public PostingTest, public ::testing::WithParamInterface<Reference> {};
}  // namespace

TEST_P(ReferencesTest, GoneAtTheSaveRefusesItWithTheKindsMessage)
{
    const Reference& ref = GetParam();
    const qint64 g1 = goods("螺丝"), g2 = goods("螺母");
    Document saved = receipt({{g1, 2, 10}, {g2, 1, 4}}, 5);
    ASSERT_TRUE(save(kPurchaseReceipt, saved, SaveMode::Add).ok());
    Document fresh = receipt({{g1, 1, 3}, {g2, 2, 1}}, 1);
    Document changed = saved;
    changed.lines[0].sl = 7;

    ASSERT_TRUE(m_db->exec(QString::fromUtf8(ref.gone))) << m_db->lastError().toStdString();
    const QString before = balances();
    auto documents = [this] {
        return TestSupport::rows(*m_db, "SELECT * FROM cgb") + TestSupport::rows(*m_db, "SELECT * FROM cgb_mx");
    };
    const QStringList stored = documents();
    for (auto [doc, mode] : {std::pair{&fresh, SaveMode::Add}, std::pair{&changed, SaveMode::Edit}}) {
        const PostResult r = save(kPurchaseReceipt, *doc, mode);
        EXPECT_EQ(r.status, ref.status) << ref.what;
        EXPECT_EQ(r.message, QString::fromUtf8(ref.message)) << ref.what;
    }
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(documents(), stored);
}

INSTANTIATE_TEST_SUITE_P(Receipt, ReferencesTest, ::testing::ValuesIn(kReferences),
                         [](const auto& info) { return std::to_string(info.index); });

namespace {
class StoredNamesTest : public PostingTest {};
}  // namespace

// A kind shown only with the rows it names finds them by id, as a join does (a supplier since made a customer still
// shows its receipt); those gone are told by their fields, the document standing; a kind without that rule shows its
// document all the same.
TEST_F(StoredNamesTest, AStoredDocumentIsShownOnlyWithTheRowsItNames)
{
    const qint64 g = goods("螺丝");
    Document receipt = this->receipt({{g, 2, 10}}, 5);
    ASSERT_TRUE(save(kPurchaseReceipt, receipt, SaveMode::Add).ok());
    DocHeader lossHead = TestSupport::header(0, m_ckB, 0, m_jbr, lc::dlrq);
    Document loss = TestSupport::document(kLossOverage, lossHead, {{g, 1, 0}});
    ASSERT_TRUE(save(kLossOverage, loss, SaveMode::Add).ok());
    const auto names = [this](const DocKind& k, qint64 id, DocNames* n) {
        Document d;
        const PostResult r = loadDocument(*m_db, k, id, &d);
        return r.ok() ? lookUpStoredNames(*m_db, k, d, n) : r;
    };

    ASSERT_TRUE(m_db->exec("UPDATE wldwb SET dwlx=2 WHERE id=?", {m_gys}));
    DocNames n;
    EXPECT_TRUE(names(kPurchaseReceipt, receipt.head.id, &n).ok());
    EXPECT_EQ(n.partner, "华东供应商");

    ASSERT_TRUE(m_db->exec("DELETE FROM yhzhb WHERE id=?", {m_bank}));
    ASSERT_TRUE(m_db->exec("DELETE FROM ckglb WHERE id=?", {m_ckB}));
    const PostResult gone = names(kPurchaseReceipt, receipt.head.id, &n);
    EXPECT_EQ(gone.status, PostStatus::ReferenceMissing);
    EXPECT_EQ(n.gone, QStringList{"yhzhid"});
    EXPECT_TRUE(names(kLossOverage, loss.head.id, &n).ok());
    EXPECT_EQ(n.gone, QStringList());
}

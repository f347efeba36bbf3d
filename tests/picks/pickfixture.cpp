#include "pickfixture.h"
#include "support/formdriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "basedata/categorytree.h"
#include "picks/pickdialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

void PickTest::SetUp()
{
    DataFolderTest::SetUp();
    loginAsAdmin();
    m_db = mainDb();
    ASSERT_TRUE(m_db);
}

void PickTest::goodsCatalogue()
{
    Catalogue::category(*m_db, 0, "key0001", "文具");
    Catalogue::category(*m_db, 0, "key00010001", "笔");
    Catalogue::category(*m_db, 0, "key00010002", "纸");
    Catalogue::category(*m_db, 0, "key0002", "电器");
}

void PickTest::partnerCatalogue()
{
    Catalogue::category(*m_db, 1, "key0001", "华东");
    Catalogue::category(*m_db, 1, "key00010001", "上海");
    Catalogue::category(*m_db, 1, "key0002", "华北");
    Catalogue::category(*m_db, 2, "key0002", "零售");
}

void PickTest::expectSearches(PickDialog* d, const QString& key, std::initializer_list<SearchCase> cases)
{
    for (const SearchCase& c : cases) {
        d->cmbcxtj->setCurrentText(QString::fromUtf8(c.field));
        d->txtgjz->setText(QString::fromUtf8(c.keyword));
        pressEnter(d->txtgjz);
        EXPECT_EQ(Catalogue::cells(d->VSFlexGrid1, key), c.found) << c.field << " " << c.keyword;
    }
}

void PickTest::expectNewRefused(PickDialog* d, QPushButton* add, const QString& branch, const QString& rootRefusal)
{
    const int dialogs = Modal::log().size();
    add->click();
    clickNode(d->TreeView1, branch);
    add->click();
    EXPECT_EQ(MsgBox::texts(), (QStringList{rootRefusal, "此类别下已有类别，无法添加！"}));
    EXPECT_EQ(Modal::log().size(), dialogs);
}

void PickTest::clickNode(CategoryTree* tree, const QString& key)
{
    TestSupport::clickNode(tree, key);
}

void PickTest::typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(box, ch.toLatin1());
        else
            box->insert(ch);  // the test keyboard knows only ASCII keys
    }
}

void PickTest::pressEnter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

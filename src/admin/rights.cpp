#include "admin/rights.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "platform/msgbox.h"

namespace {
struct Family {
    const char* label;
    const char* view;  // box of the view position
    const char* edit;  // box of the edit position (view + 1); a report family's box is bound to nothing
    int position;
    bool report;
};
struct Page {
    const char* caption;
    std::vector<Family> families;
};
// clang-format off
const std::vector<Page> kPages = {
    {"基本信息管理", {{"供应商管理", "chkck_gys", "chkxg_gys", 1, false},
                      {"客户管理", "chkck_kh", "chkxg_kh", 3, false},
                      {"商品管理", "chkck_sp", "chkxg_sp", 5, false},
                      {"仓库管理", "chkck_ck", "chkxg_ck", 9, false},
                      {"其它信息管理", "chkck_qt", "chkxg_qt", 11, false},
                      {"期初信息管理", "chkck_qc", "chkxg_qc", 13, false}}},
    {"进销存管理", {{"采购入库/退货管理", "chkck_cg", "chkxg_cg", 21, false},
                    {"销售出库/退货管理", "chkck_xs", "chkxg_xs", 23, false},
                    {"收/付款管理", "chkck_sfk", "chkxg_sfk", 29, false},
                    {"仓库变动管理", "chkck_bd", "chkxg_bd", 31, false},
                    {"其它管理", "chkck_qtgl", "chkxg_qtgl", 33, false}}},
    {"报表查询", {{"采购报表", "chkcg", "Check21", 41, true},
                  {"销售报表", "chkxs", "Check17", 42, true},
                  {"应收应付款报表", "chkysyf", "Check11", 43, true},
                  {"库存变动报表", "chkkcbd", "Check25", 46, true},
                  {"其它收支/往来账目", "chkzm", "Check2", 47, true},
                  {"库存明细/库存金额", "chkkcmx", "Check4", 48, true}}},
};
// clang-format on
const int kLength = 48;
}  // namespace

frmxtgl_czygl_qx::frmxtgl_czygl_qx(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxtgl_czygl_qx");
    setWindowTitle(QStringLiteral("权限管理"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    for (const Page& p : kPages) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        int i = 0;
        for (const Family& f : p.families) {
            auto* cell = new QVBoxLayout;
            cell->addWidget(new QLabel(QString::fromUtf8(f.label), page));
            auto* pair = new QHBoxLayout;
            for (const char* name : {f.view, f.edit}) {
                auto* b = new QCheckBox(name == f.view ? QStringLiteral("查看") : QStringLiteral("编辑"), page);
                b->setObjectName(name);
                pair->addWidget(b);
                m_boxes.insert(name, b);
                if (name == f.view)
                    m_positions.insert(b, f.position);
                else if (!f.report)
                    m_positions.insert(b, f.position + 1);
                else
                    b->setEnabled(false);  // reports have no edit right
            }
            pair->addStretch();
            cell->addLayout(pair);
            grid->addLayout(cell, i / 2, i % 2);
            ++i;
        }
        grid->setRowStretch(grid->rowCount(), 1);
        SSTab1->addTab(page, QString::fromUtf8(p.caption));
    }
    cmdbc = FormBits::button(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdbc);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    resize(480, 320);
    connect(cmdbc, &QPushButton::clicked, this, &frmxtgl_czygl_qx::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_czygl_qx::cmdtc_Click);
}

void frmxtgl_czygl_qx::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

bool frmxtgl_czygl_qx::load()
{
    if (m_loaded) return m_read;
    m_loaded = true;
    return m_read = Form_Load();
}

bool frmxtgl_czygl_qx::Form_Load()
{
    RecordsetPtr rs = ExecSQLOn(ConnStr_Account(), "SELECT qx FROM czyb WHERE id = ?", {czyid});
    // Rights that could not be read are never shown as none: a save would store them so.
    if (!rs) {
        cmdbc->setEnabled(false);
        WindowReads::readFailed(parentWidget(), QStringLiteral("rights load"));
        return false;
    }
    const QString qx = !rs->eof() ? rs->str("qx").trimmed() : QString();
    SSTab1->setCurrentIndex(0);
    for (auto it = m_positions.cbegin(); it != m_positions.cend(); ++it) {
        it.key()->setChecked(it.value() <= qx.size() && qx.at(it.value() - 1) == QLatin1Char('1'));
        m_shown.remember(it.key());
    }
    return true;
}

QString frmxtgl_czygl_qx::rightsString(const QString& stored) const
{
    QString qx(kLength, QLatin1Char('0'));
    for (auto it = m_positions.cbegin(); it != m_positions.cend(); ++it) {
        const int i = it.value() - 1;
        const bool granted =
            m_shown.changed(it.key()) ? it.key()->isChecked() : i < stored.size() && stored.at(i) == QLatin1Char('1');
        if (granted) qx[i] = QLatin1Char('1');
    }
    return qx;
}

// Over the rights as stored now, in one transaction: what another administrator saved meanwhile in the other boxes
// stays.
void frmxtgl_czygl_qx::cmdbc_Click()
{
    enum class Saved { Yes, Gone, Failed } saved = Saved::Failed;
    QString said;
    if (ConnectionPtr c = DbFailure::begun(ConnStr_Account(), QStringLiteral("rights save"), &said)) {
        RecordsetPtr rs = c->query("SELECT qx FROM czyb WHERE id = ?", {czyid});
        if (rs && rs->eof()) {
            saved = Saved::Gone;
        } else if (rs) {
            const QString stored = rs->str("qx");
            const QString qx = rightsString(stored.trimmed());
            // Unchanged, nothing is written: an operator editor open meanwhile keeps the version it read.
            if ((qx == stored ||
                 (c->exec("UPDATE czyb SET qx = ?, ver = ver + 1 WHERE id = ?", {qx, czyid}) && c->changes() == 1)) &&
                c->commit())
                saved = Saved::Yes;
        }
        if (saved != Saved::Yes) c->rollback();
    }
    if (saved == Saved::Failed) return MsgBox::info(QStringLiteral("保存失败，权限未作修改！"), this);
    if (saved == Saved::Gone) return MsgBox::info(QStringLiteral("该操作员已被其他用户删除，权限未保存！"), this);
    MsgBox::info(QStringLiteral("保存成功,重启有效！"), this);
    accept();
}

void frmxtgl_czygl_qx::cmdtc_Click()
{
    reject();
}

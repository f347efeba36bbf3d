#include "admin/datainit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "core/context.h"
#include "core/db.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/mdifrmmain.h"

namespace {
struct Box {
    const char* name;
    const char* caption;
    bool baseData;  // may be unticked; the others show what every run clears
};
// clang-format off
const Box kBoxes[] = {
    {"chkspxx", "商品信息", true},     {"chkspdw", "商品单位", true},     {"chkckxx", "仓库信息", true},
    {"chkkh", "客户信息", true},       {"chkgys", "供应商信息", true},    {"chkyhzh", "银行账户", true},
    {"chkygxx", "员工信息", true},     {"chkfjfy", "附加费用", true},     {"chkcg", "采购记录", false},
    {"chkxs", "销售记录", false},      {"chkfk", "付款记录", false},      {"chksk", "收款记录", false},
    {"chkbsby", "报损报溢记录", false}, {"chkckdb", "仓库调拨记录", false}, {"chkspcz", "商品拆装记录", false},
    {"chkjrjc", "借入借出记录", false}, {"chkqtsz", "其它收支记录", false}, {"chkcqk", "存取款记录", false},
    {"chkqcxx", "期初信息", false},
};
// Documents with their lines, stock, opening data and the running values: every run.
const char* const kAlways[] = {
    "DELETE FROM dhb", "DELETE FROM dhb_mx", "DELETE FROM cgb", "DELETE FROM cgb_mx", "DELETE FROM xsb",
    "DELETE FROM xsb_mx", "DELETE FROM fkb", "DELETE FROM fkb_mx", "DELETE FROM skb", "DELETE FROM skb_mx",
    "DELETE FROM bsbyb", "DELETE FROM bsbyb_mx", "DELETE FROM ckdbb", "DELETE FROM ckdbb_mx", "DELETE FROM czb",
    "DELETE FROM czhb_mx", "DELETE FROM czqb_mx", "DELETE FROM jrjcb", "DELETE FROM jrjcb_mx", "DELETE FROM qtszb",
    "DELETE FROM qtszb_mx", "DELETE FROM cqkb", "DELETE FROM qtcrkb", "DELETE FROM qtcrkb_mx",
    "DELETE FROM ckglb_mx", "DELETE FROM qckb", "DELETE FROM qckcb", "DELETE FROM qcjhb",
    "UPDATE spxxb SET dqsl = 0, pjjj = 0, pjsj = 0", "UPDATE wldwb SET qkje = 0", "UPDATE yhzhb SET yhye = 0",
};
// Base data, in this order, each when its box is ticked.
const std::pair<const char*, std::vector<const char*>> kBaseData[] = {
    {"chkspxx", {"DELETE FROM spxxb", "DELETE FROM spxxb_jg", "DELETE FROM spxxb_lb"}},
    {"chkspdw", {"DELETE FROM fz_dwb"}},
    {"chkckxx", {"DELETE FROM ckglb"}},
    {"chkgys", {"DELETE FROM wldwb WHERE dwlx = 1", "DELETE FROM wldwb_lb WHERE dwlx = 1"}},
    {"chkkh", {"DELETE FROM wldwb WHERE dwlx = 2 AND dwbh <> 'lskh'",
               "DELETE FROM wldwb_lb WHERE dwlx = 2 AND ntext <> '零散客户'"}},
    {"chkfjfy", {"DELETE FROM fz_fyb"}},
    {"chkyhzh", {"DELETE FROM yhzhb", "INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (1, 'YH0001', '现金')"}},
    {"chkygxx", {"DELETE FROM ygxxb"}},
};
// clang-format on
}  // namespace

frmxtgl_sjcsh::frmxtgl_sjcsh(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmxtgl_sjcsh");
    setWindowTitle(QStringLiteral("数据初始化"));
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    int i = 0;
    for (const Box& b : kBoxes) {
        auto* c = new QCheckBox(QString::fromUtf8(b.caption), frame);
        c->setObjectName(b.name);
        c->setChecked(true);
        c->setEnabled(b.baseData);
        grid->addWidget(c, i / 4, i % 4);
        m_boxes.insert(b.name, c);
        ++i;
    }
    // Opening data name warehouses, partners and goods: ticking one of those ticks them too.
    for (const char* name : {"chkckxx", "chkgys", "chkkh", "chkspxx"})
        connect(m_boxes.value(name), &QCheckBox::clicked, this, [this](bool ticked) {
            if (ticked) m_boxes.value("chkqcxx")->setChecked(true);
        });
    Label1 = new QLabel(QStringLiteral("注意：系统初始化后，系统将回到初始状态"), this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet("color: red");
    cmdqd = FormBits::button(this, "cmdqd", QStringLiteral("初始化(&I)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    // A closed year's archive stays as its close left it.
    cmdqd->setEnabled(lc::dqndbz != 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label1);
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_sjcsh::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_sjcsh::cmdtc_Click);
}

QStringList frmxtgl_sjcsh::statements() const
{
    QStringList out;
    for (const char* sql : kAlways) out << QString::fromUtf8(sql);
    for (const auto& [box, sqls] : kBaseData)
        if (m_boxes.value(box)->isChecked())
            for (const char* sql : sqls) out << QString::fromUtf8(sql);
    out << QStringLiteral("UPDATE xtglb SET qybz = 0 WHERE id = (SELECT min(id) FROM xtglb)");
    return out;
}

void frmxtgl_sjcsh::cmdqd_Click()
{
    if (!cmdqd->isEnabled()) return;
    if (lc::dqndbz == 0)
        return MsgBox::info(QStringLiteral("当前登录的是已结转年度的数据，不能初始化！"), this);
    if (!MsgBox::askYesNo(QStringLiteral("数据初始化前请先备份数据！确定初始化吗？"), MsgBox::Information, this))
        return;
    cmdqd->setEnabled(false);
    cmdtc->setEnabled(false);
    // All or nothing: a run that stops half-way would leave documents without lines or stock without documents. A
    // year's documents take many seconds to delete (each header's delete writes its lines).
    const QString failed = QStringLiteral("数据初始化失败，数据未作修改！");
    QString said;
    if (ConnectionPtr db = DbFailure::begun(ConnStr_Main(), QStringLiteral("data initialisation"), &said, failed,
                                            Connection::Length::Long)) {
        bool ok = true;
        QString at = QStringLiteral("data initialisation: commit");
        for (const QString& sql : statements())
            if (!db->exec(sql)) {
                at = "data initialisation stopped at \"" + sql + '"';
                ok = false;
                break;
            }
        if (ok && db->commit()) {
            db->refreshStatistics();  // the tables emptied: the server plans from that, not from the old rows
        } else {
            said = DbFailure::report(at, *db, failed);
            db->rollback();
        }
    }
    cmdqd->setEnabled(true);
    cmdtc->setEnabled(true);
    if (!said.isEmpty()) return MsgBox::info(said, this);
    MsgBox::info(QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！"), this);
    if (auto* main = qobject_cast<MDIfrmmain*>(FormRegistry::find(std::type_index(typeid(MDIfrmmain)))))
        main->closeFromProgram();
}

void frmxtgl_sjcsh::cmdtc_Click()
{
    reject();
}

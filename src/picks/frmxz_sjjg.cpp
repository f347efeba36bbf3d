#include "picks/frmxz_sjjg.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "platform/msgbox.h"

namespace {
// Preset, latest, member and wholesale price: the option's caption and the name of box and column after
// "opt"/"txt" of the sale dialog, then of the purchase dialog.
struct Price {
    const char* caption[2];
    const char* name[2];
};
const Price kPrices[4] = {{{"预设售价：", "预设进价："}, {"yssj", "ysjj"}},
                          {{"最近售价：", "最近进价："}, {"zjsj", "zjjj"}},
                          {{"会 员 价：", "会 员 价："}, {"hysj", "hyjj"}},
                          {{"批 发 价：", "批 发 价："}, {"pfsj", "pfjj"}}};
}  // namespace

frmxz_sjjg::frmxz_sjjg(bool purchase, QWidget* parent) : QDialog(parent), m_purchase(purchase)
{
    const int p = purchase ? 1 : 0;
    setObjectName(purchase ? "frmxz_jjjg" : "frmxz_sjjg");
    setWindowTitle(purchase ? QStringLiteral("选择进价") : QStringLiteral("选择售价"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(kPrices[i].name[p]);
        m_opt[i] = new QRadioButton(QString::fromUtf8(kPrices[i].caption[p]), Frame1);
        m_opt[i]->setObjectName("opt" + name);
        m_box[i] = new QLineEdit(Frame1);
        m_box[i]->setObjectName("txt" + name);
        m_box[i]->setAlignment(Qt::AlignRight);
        m_box[i]->setMinimumWidth(100);
        // preset and latest on the left, member and wholesale on the right
        grid->addWidget(m_opt[i], i % 2, (i / 2) * 2);
        grid->addWidget(m_box[i], i % 2, (i / 2) * 2 + 1);
        m_opt[i]->installEventFilter(this);
        m_box[i]->installEventFilter(this);
    }
    optyssj = m_opt[0];
    optzjsj = m_opt[1];
    opthysj = m_opt[2];
    optpfsj = m_opt[3];
    txtyssj = m_box[0];
    txtzjsj = m_box[1];
    txthysj = m_box[2];
    txtpfsj = m_box[3];
    cmdxz = FormBits::button(this, "cmdxz", QStringLiteral("选择(&C)"));
    cmdtc = FormBits::button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdxz);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(cmdxz, &QPushButton::clicked, this, &frmxz_sjjg::cmdxz_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

double& frmxz_sjjg::result() const
{
    return m_purchase ? lc::xz_jj : lc::xz_sj;
}

void frmxz_sjjg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_shown) return;
    m_shown = true;
    if (!Form_Load()) return reject();
    cmdxz->setFocus();
}

bool frmxz_sjjg::Form_Load()
{
    if (m_loaded) return m_read;
    m_loaded = true;
    xzbz = 0;
    result() = 0;
    m_opt[0]->setChecked(true);
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT spxxb_jg.* FROM spxxb_jg INNER JOIN spxxb ON spxxb.id = "
                                             "spxxb_jg.spid WHERE spxxb_jg.spid = ?"),
                              {spid});
    // Empty boxes are prices of 0: shown only for an item that has no prices.
    if (!rs) {
        WindowReads::readFailed(parentWidget(), objectName() + " load");
        return false;
    }
    m_read = true;
    if (rs->eof()) return true;
    const int p = m_purchase ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        const QString column = QString::fromLatin1(kPrices[i].name[p]);
        if (!rs->isNull(column)) m_box[i]->setText(FormatNum(rs->num(column), lc::jews));
    }
    return true;
}

void frmxz_sjjg::cmdxz_Click()
{
    int chosen = 0;
    for (int i = 0; i < 4; ++i)
        if (m_opt[i]->isChecked()) chosen = i;
    choose(chosen);
}

void frmxz_sjjg::choose(int i)
{
    // An empty box is a price of 0; any other text must read as a number.
    const QString text = m_box[i]->text().trimmed();
    bool ok = true;
    const double v = text.isEmpty() ? 0 : ReadNum(text, &ok);
    if (!ok) {
        MsgBox::info(QStringLiteral("请输入正确的价格！"), this);
        m_box[i]->setFocus();
        m_box[i]->selectAll();
        return;
    }
    result() = v;
    xzbz = 1;
    accept();
}

bool frmxz_sjjg::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i < 4; ++i) {
        if (watched == m_opt[i] && e->type() == QEvent::MouseButtonDblClick) {
            m_opt[i]->setChecked(true);
            choose(i);
            return true;
        }
        if (watched == m_box[i] && e->type() == QEvent::MouseButtonPress) m_opt[i]->setChecked(true);
    }
    return QDialog::eventFilter(watched, e);
}

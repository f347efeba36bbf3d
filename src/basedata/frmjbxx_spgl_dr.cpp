#include "basedata/frmjbxx_spgl_dr.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/categorykind.h"
#include "basedata/formbits.h"
#include "basedata/frmxz_lb.h"
#include "core/context.h"
#include "platform/filedialog.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using namespace FormBits;

frmjbxx_spgl_dr::frmjbxx_spgl_dr(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmjbxx_spgl_dr");
    setWindowTitle(QStringLiteral("商品数据导入"));
    auto* frame = new QGroupBox(this);
    auto* g = new QGridLayout(frame);

    txtwj = lineEdit(frame, "txtwj", 32767);
    txtwj->setReadOnly(true);  // only the file chooser fills it
    cmdxzwj = button(frame, "cmdxzwj", QStringLiteral(">"));
    txtqsh = lineEdit(frame, "txtqsh");
    txtqsh->setText(QStringLiteral("2"));
    txtqsh->setFixedWidth(60);
    InputAids::install(txtqsh, InputAids::EnterTab | InputAids::Numeric);
    g->addWidget(new QLabel(QStringLiteral("导入数据源文件（Excel）："), frame), 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("数据起始行："), frame), 0, 6, Qt::AlignRight);
    g->addWidget(txtqsh, 0, 7);
    auto* file = new QHBoxLayout;
    file->setSpacing(0);
    file->addWidget(txtwj, 1);
    file->addWidget(cmdxzwj);
    g->addLayout(file, 1, 0, 1, 8);

    struct Box {
        QLineEdit** box;
        const char* name;
        const char* caption;
        int row, group, length;
    } const boxes[] = {
        {&txtspbh, "txtspbh", "商品编号：", 2, 0, 1},  {&txtspmc, "txtspmc", "商品名称：", 2, 1, 1},
        {&txtpysz, "txtpysz", "拼音首字：", 3, 0, 50}, {&txtspdw, "txtspdw", "商品单位：", 3, 1, 50},
        {&txtggxh, "txtggxh", "规格型号：", 3, 2, 50}, {&txttm, "txttm", "条    码：", 3, 3, 50},
        {&txtsb, "txtsb", "商    标：", 4, 0, 50},     {&txtbz, "txtbz", "备    注：", 4, 1, 250},
        {&txtsxbj, "txtsxbj", "上限报警：", 4, 2, 50}, {&txtxxbj, "txtxxbj", "下限报警：", 4, 3, 50},
        {&Text1, "Text1", "附加属性1：", 5, 0, 50},    {&Text2, "Text2", "附加属性2：", 5, 1, 50},
        {&Text3, "Text3", "附加属性3：", 5, 2, 50},    {&Text4, "Text4", "附加属性4：", 5, 3, 50},
        {&txtyssj, "txtyssj", "预设售价：", 6, 0, 50}, {&txtpfsj, "txtpfsj", "批发售价：", 6, 1, 50},
        {&txthysj, "txthysj", "会员售价：", 6, 2, 50}, {&txtysjj, "txtysjj", "预设进价：", 7, 0, 50},
        {&txtpfjj, "txtpfjj", "批发进价：", 7, 1, 50}, {&txthyjj, "txthyjj", "会员进价：", 7, 2, 50},
    };
    for (const Box& b : boxes) {
        *b.box = lineEdit(frame, b.name, b.length);
        (*b.box)->setFixedWidth(48);
        g->addWidget(new QLabel(QString::fromUtf8(b.caption), frame), b.row, b.group * 2, Qt::AlignRight);
        g->addWidget(*b.box, b.row, b.group * 2 + 1);
    }
    txtlb = lineEdit(frame, "txtlb");
    displayOnly(txtlb);
    cmdlb = button(frame, "cmdlb", QStringLiteral(">"));
    auto* lb = new QHBoxLayout;
    lb->setSpacing(0);
    lb->addWidget(txtlb, 1);
    lb->addWidget(cmdlb);
    g->addWidget(new QLabel(QStringLiteral("商品类别："), frame), 2, 4, Qt::AlignRight);
    g->addLayout(lb, 2, 5, 1, 3);
    for (QPushButton* b : {cmdxzwj, cmdlb}) b->setFixedWidth(28);
    g->setColumnStretch(8, 1);

    auto* hint = new QLabel(QStringLiteral("提示：各文本框输入该属性对应的Excel的列，如A、B"), this);
    QPalette p = hint->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
    hint->setPalette(p);
    cmdqd = button(this, "cmdqd", QStringLiteral("导 入(&I)"));
    cmdtc = button(this, "cmdtc", QStringLiteral("退 出(&X)"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(cmdqd);
    bottom->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);

    connect(cmdxzwj, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdxzwj_Click);
    connect(cmdlb, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdlb_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

int frmjbxx_spgl_dr::namedColumn(const QLineEdit* box)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QString t = box->text();
    if (t.trimmed().isEmpty() || !alphabet.contains(t, Qt::CaseInsensitive)) return 0;
    if (t.length() > 3) return 1 << 20;  // a run of letters past the last column a sheet can have
    int n = 0;
    for (const QChar ch : t) n = n * 26 + (ch.toUpper().unicode() - u'A' + 1);
    return n;
}

void frmjbxx_spgl_dr::cmdxzwj_Click()
{
    const QString name = FileDialog::getOpenFileName(this, QStringLiteral("选择导入的Excel文件"),
                                                     QStringLiteral("Excel Files (*.xls *.xlsx)|*.xls;*.xlsx"));
    if (name.isEmpty()) return;  // cancelled: the file chosen before stays
    txtwj->setText(name);
    const QString t = txtwj->text().trimmed();
    if (!t.isEmpty() && !t.endsWith(QLatin1String(".xls")) && !t.endsWith(QLatin1String(".xlsx"))) {
        MsgBox::info(QStringLiteral("选择了非法文件，请重新选择！"), this);
        txtwj->clear();
    }
}

void frmjbxx_spgl_dr::cmdlb_Click()
{
    if (!Category_Pick(CategoryKind::goods(), this)) return;
    txtlb->setText(lc::xz_lbmc);
    txtlb->setProperty("Tag", lc::xz_lbkey);
}

#include "basedata/frmjbxx_spgl_dr.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "basedata/categorykind.h"
#include "basedata/sheetimport.h"
#include "common/formbits.h"

using namespace FormBits;

frmjbxx_spgl_dr::frmjbxx_spgl_dr(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmjbxx_spgl_dr");
    setWindowTitle(QStringLiteral("商品数据导入"));
    m_form = SheetImport::buildForm(this);
    QGroupBox* frame = m_form.frame;
    QGridLayout* g = m_form.grid;
    txtwj = m_form.txtwj;
    cmdxzwj = m_form.cmdxzwj;
    txtqsh = m_form.txtqsh;
    cmdqd = m_form.cmdqd;
    cmdtc = m_form.cmdtc;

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
    txtlb = SheetImport::addCategory(m_form, &cmdlb, QStringLiteral("商品类别："));

    connect(cmdxzwj, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdxzwj_Click);
    connect(cmdlb, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdlb_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdqd_Click);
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
    SheetImport::chooseFile(this, txtwj, QStringLiteral("Excel Files (*.xls *.xlsx)|*.xls;*.xlsx"),
                            {QStringLiteral(".xls"), QStringLiteral(".xlsx")});
}

void frmjbxx_spgl_dr::cmdlb_Click()
{
    SheetImport::pickCategory(CategoryKind::goods(), this, txtlb);
}

#include "basedata/frmjbxx_spgl_editsp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/formbits.h"
#include "platform/flexgrid.h"

using namespace FormBits;

frmjbxx_spgl_editsp::frmjbxx_spgl_editsp(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmjbxx_spgl_editsp");
    setWindowTitle(QStringLiteral("商品编辑"));
    build();
    buildInput();
}

namespace {
// One label and box (and a "*" when required) in a grid row, at column group `group`.
void place(QGridLayout* g, int row, int group, QLabel* label, QWidget* box, bool required = false, int span = 1)
{
    g->addWidget(label, row, group * 3, Qt::AlignRight);
    g->addWidget(box, row, group * 3 + 1, 1, span == 1 ? 1 : span * 3 - 1);
    if (required) g->addWidget(requiredMark(box->parentWidget()), row, group * 3 + 2);
}

// The rows keep to the top of their page; the two box columns share the width.
void finishPage(QGridLayout* g, int rows)
{
    g->setRowStretch(rows, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
}

QLineEdit* numberBox(QWidget* parent, const char* name)
{
    QLineEdit* e = lineEdit(parent, name);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A label and its box in a row of a page's two columns.
struct Field {
    QLabel** label;
    const char* labelName;
    const char* caption;
    QLineEdit** box;
    const char* boxName;
    int row, group;
    bool required = false;
    bool number = false;
    void build(QWidget* page, QGridLayout* g) const
    {
        *label = FormBits::label(page, labelName, QString::fromUtf8(caption));
        *box = number ? numberBox(page, boxName) : lineEdit(page, boxName);
        place(g, row, group, *label, *box, required);
    }
};
}  // namespace

void frmjbxx_spgl_editsp::build()
{
    lblspbh = label(this, "lblspbh", QStringLiteral("商品编号："));
    txtspbh = lineEdit(this, "txtspbh");
    lblspmc = label(this, "lblspmc", QStringLiteral("商品名称："));
    txtspmc = lineEdit(this, "txtspmc");
    auto* top = new QGridLayout;
    place(top, 0, 0, lblspbh, txtspbh, true);
    place(top, 0, 1, lblspmc, txtspmc, true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->addTab(basicPage(), QStringLiteral("基本信息"));
    SSTab1->addTab(pricePage(), QStringLiteral("价格信息"));
    SSTab1->addTab(stockPage(), QStringLiteral("库存信息"));

    cmdqd = button(this, "cmdqd", QStringLiteral("确 定(&O)"));
    cmdtc = button(this, "cmdtc", QStringLiteral("退 出(&X)"));
    cmdtc->setToolTip(QStringLiteral("退出商品信息窗口"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resize(620, 400);
}

QWidget* frmjbxx_spgl_editsp::basicPage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    lbllb = label(page, "lbllb", QStringLiteral("所属类别："));
    txtlb = lineEdit(page, "txtlb");
    displayOnly(txtlb);
    QWidget* lbBox = pickRow(page, txtlb, "cmdxz", &cmdxz);
    lbldw = label(page, "lbldw", QStringLiteral("商品单位："));
    cmbspdw = new QComboBox(page);
    cmbspdw->setObjectName("cmbspdw");
    cmbspdw->setEditable(true);
    cmbspdw->setInsertPolicy(QComboBox::NoInsert);
    place(g, 0, 0, lbllb, lbBox, true);
    place(g, 0, 1, lbldw, cmbspdw, true);

    const Field fields[] = {
        {&lblpysz, "lblpysz", "拼音首字：", &txtpysz, "txtpysz", 1, 0, true},
        {&lblggxh, "lblggxh", "规格型号：", &txtggxh, "txtggxh", 1, 1},
        {&lbltm, "lbltm", "条    码：", &txttm, "txttm", 2, 0},
        {&lblsb, "lblsb", "商    标：", &txtsb, "txtsb", 2, 1},
        {&Label1, "Label1", "附加属性1：", &Text1, "Text1", 4, 0},
        {&Label2, "Label2", "附加属性2：", &Text2, "Text2", 4, 1},
        {&Label3, "Label3", "附加属性3：", &Text3, "Text3", 5, 0},
        {&Label4, "Label4", "附加属性4：", &Text4, "Text4", 5, 1},
    };
    for (const Field& f : fields) f.build(page, g);
    lblbz = label(page, "lblbz", QStringLiteral("备    注："));
    txtbz = lineEdit(page, "txtbz", 250);
    place(g, 3, 0, lblbz, txtbz, false, 2);
    finishPage(g, 6);
    return page;
}

QWidget* frmjbxx_spgl_editsp::pricePage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    const Field fields[] = {
        {&lblyssj, "lblyssj", "预设售价：", &txtyssj, "txtyssj", 0, 0, false, true},
        {&lblysjj, "lblysjj", "预设进价：", &txtysjj, "txtysjj", 0, 1, false, true},
        {&lblpfsj, "lblpfsj", "批发售价：", &txtpfsj, "txtpfsj", 1, 0, false, true},
        {&lblpfjj, "lblpfjj", "批发进价：", &txtpfjj, "txtpfjj", 1, 1, false, true},
        {&lblhysj, "lblhysj", "会员售价：", &txthysj, "txthysj", 2, 0, false, true},
        {&lblhyjj, "lblhyjj", "会员进价：", &txthyjj, "txthyjj", 2, 1, false, true},
        {&lblzhsj, "lblzhsj", "最近一次售价：", &txtzjsj, "txtzjsj", 3, 0, false, true},
        {&lblzhjj, "lblzhjj", "最近一次进价：", &txtzjjj, "txtzjjj", 3, 1, false, true},
    };
    for (const Field& f : fields) f.build(page, g);
    // The latest prices are the postings' to write; the editor only shows them.
    displayOnly(txtzjsj);
    displayOnly(txtzjjj);
    finishPage(g, 4);
    return page;
}

QWidget* frmjbxx_spgl_editsp::stockPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* line = new QHBoxLayout;
    lblsxbj = label(page, "lblsxbj", QStringLiteral("上限报警："));
    txtsxbj = numberBox(page, "txtsxbj");
    lblxxbj = label(page, "lblxxbj", QStringLiteral("下限报警："));
    txtxxbj = numberBox(page, "txtxxbj");
    lblzsl = label(page, "lblzsl", QStringLiteral("总数量："));
    txtzsl = numberBox(page, "txtzsl");
    txtzsl->setReadOnly(true);
    txtzsl->setFocusPolicy(Qt::ClickFocus);
    QPalette p = txtzsl->palette();
    p.setColor(QPalette::Text, p.color(QPalette::Highlight));
    txtzsl->setPalette(p);
    for (QWidget* w : std::initializer_list<QWidget*>{lblsxbj, txtsxbj, lblxxbj, txtxxbj, lblzsl, txtzsl})
        line->addWidget(w);
    VSFlexGrid1 = new FlexGrid(page);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    v->addLayout(line);
    v->addWidget(VSFlexGrid1, 1);
    return page;
}

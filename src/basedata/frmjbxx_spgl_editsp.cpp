#include "basedata/frmjbxx_spgl_editsp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "basedata/formbits.h"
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
    cmdxz = button(page, "cmdxz", QStringLiteral(">"));
    cmdxz->setFixedWidth(28);
    auto* lbBox = new QWidget(page);
    auto* lbRow = new QHBoxLayout(lbBox);
    lbRow->setContentsMargins(0, 0, 0, 0);
    lbRow->setSpacing(0);
    lbRow->addWidget(txtlb, 1);
    lbRow->addWidget(cmdxz);
    lbldw = label(page, "lbldw", QStringLiteral("商品单位："));
    cmbspdw = new QComboBox(page);
    cmbspdw->setObjectName("cmbspdw");
    cmbspdw->setEditable(true);
    cmbspdw->setInsertPolicy(QComboBox::NoInsert);
    place(g, 0, 0, lbllb, lbBox, true);
    place(g, 0, 1, lbldw, cmbspdw, true);

    lblpysz = label(page, "lblpysz", QStringLiteral("拼音首字："));
    txtpysz = lineEdit(page, "txtpysz");
    lblggxh = label(page, "lblggxh", QStringLiteral("规格型号："));
    txtggxh = lineEdit(page, "txtggxh");
    place(g, 1, 0, lblpysz, txtpysz, true);
    place(g, 1, 1, lblggxh, txtggxh);
    lbltm = label(page, "lbltm", QStringLiteral("条    码："));
    txttm = lineEdit(page, "txttm");
    lblsb = label(page, "lblsb", QStringLiteral("商    标："));
    txtsb = lineEdit(page, "txtsb");
    place(g, 2, 0, lbltm, txttm);
    place(g, 2, 1, lblsb, txtsb);
    lblbz = label(page, "lblbz", QStringLiteral("备    注："));
    txtbz = lineEdit(page, "txtbz", 250);
    place(g, 3, 0, lblbz, txtbz, false, 2);
    Label1 = label(page, "Label1", QStringLiteral("附加属性1："));
    Text1 = lineEdit(page, "Text1");
    Label2 = label(page, "Label2", QStringLiteral("附加属性2："));
    Text2 = lineEdit(page, "Text2");
    place(g, 4, 0, Label1, Text1);
    place(g, 4, 1, Label2, Text2);
    Label3 = label(page, "Label3", QStringLiteral("附加属性3："));
    Text3 = lineEdit(page, "Text3");
    Label4 = label(page, "Label4", QStringLiteral("附加属性4："));
    Text4 = lineEdit(page, "Text4");
    place(g, 5, 0, Label3, Text3);
    place(g, 5, 1, Label4, Text4);
    finishPage(g, 6);
    return page;
}

QWidget* frmjbxx_spgl_editsp::pricePage()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    struct Row {
        QLabel** sl;
        const char* slName;
        const char* slCaption;
        QLineEdit** sb;
        const char* sbName;
        QLabel** jl;
        const char* jlName;
        const char* jlCaption;
        QLineEdit** jb;
        const char* jbName;
    } const rows[] = {
        {&lblyssj, "lblyssj", "预设售价：", &txtyssj, "txtyssj", &lblysjj, "lblysjj", "预设进价：", &txtysjj,
         "txtysjj"},
        {&lblpfsj, "lblpfsj", "批发售价：", &txtpfsj, "txtpfsj", &lblpfjj, "lblpfjj", "批发进价：", &txtpfjj,
         "txtpfjj"},
        {&lblhysj, "lblhysj", "会员售价：", &txthysj, "txthysj", &lblhyjj, "lblhyjj", "会员进价：", &txthyjj,
         "txthyjj"},
        {&lblzhsj, "lblzhsj", "最近一次售价：", &txtzjsj, "txtzjsj", &lblzhjj, "lblzhjj", "最近一次进价：", &txtzjjj,
         "txtzjjj"},
    };
    int r = 0;
    for (const Row& row : rows) {
        *row.sl = label(page, row.slName, QString::fromUtf8(row.slCaption));
        *row.sb = numberBox(page, row.sbName);
        *row.jl = label(page, row.jlName, QString::fromUtf8(row.jlCaption));
        *row.jb = numberBox(page, row.jbName);
        place(g, r, 0, *row.sl, *row.sb);
        place(g, r, 1, *row.jl, *row.jb);
        ++r;
    }
    // The latest prices are the postings' to write; the editor only shows them.
    displayOnly(txtzjsj);
    displayOnly(txtzjjj);
    finishPage(g, r);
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

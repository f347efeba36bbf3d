#include "documents/docform.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "common/formbits.h"
#include "common/frmgridset.h"
#include "common/grid.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "editors/docbits.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

using DocBits::isNum;
using DocBits::keyCol;

namespace {

// How a layout change parks each key's cell and shows it again.
enum class Parked { Text, Qty, Amount, Id };
Parked parkedAs(const QString& key)
{
    if (key == QLatin1String("sl") || key == QLatin1String("shsl")) return Parked::Qty;
    if (key == QLatin1String("dj") || key == QLatin1String("je")) return Parked::Amount;
    if (key == QLatin1String("yrdhbid")) return Parked::Id;
    return Parked::Text;
}
}  // namespace

DocForm::DocForm(DocFormKind kind, QWidget* parent) : QDialog(parent), m_kind(std::move(kind))
{
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.caption);
    // Sizable up to the whole screen; a modal window never minimises, which would leave the program waiting
    // behind nothing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    Label7 = FormBits::label(this, "Label7", m_kind.caption);
    QFont title(QStringLiteral("隶书"));
    title.setPointSizeF(21.75);
    Label7->setFont(title);
    lbltx = FormBits::label(this, "lbltx", QString());
    QPalette notice = lbltx->palette();
    notice.setColor(QPalette::WindowText, notice.color(QPalette::Highlight));
    lbltx->setPalette(notice);
    auto* top = new QGridLayout;
    top->addWidget(lbltx, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    top->addWidget(Label7, 0, 1, Qt::AlignCenter);
    m_topRight = new QHBoxLayout;
    m_topRight->setSpacing(0);
    top->addLayout(m_topRight, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(2, 1);

    Frame1 = new QWidget(this);
    Frame1->setObjectName("Frame1");
    m_header = new QGridLayout(Frame1);
    m_header->setContentsMargins(px(60), 0, px(60), 0);
    m_header->setHorizontalSpacing(px(60));
    for (int c : {1, 4, 7}) m_header->setColumnStretch(c, 1);

    Frame2 = new QGroupBox(m_kind.linesCaption, this);
    Frame2->setObjectName("Frame2");
    VSFlexGrid1 = new FlexGrid(Frame2);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    VSFlexGrid1->setMinimumSize(px(6000), px(1500));
    Fram = new QWidget(Frame2);
    Fram->setObjectName("Fram");
    auto* totals = new QHBoxLayout(Fram);
    totals->setContentsMargins(0, 0, 0, 0);
    auto amountBox = [&](const char* name, const char* labelName, const QString& caption) {
        totals->addWidget(FormBits::label(Fram, labelName, caption));
        QLineEdit* e = FormBits::lineEdit(Fram, name, 50);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(e, 1);
        return e;
    };
    txthjje = amountBox("txthjje", "Label14", QStringLiteral("采购合计："));
    txtyhhje = amountBox("txtyhhje", "Label15", QStringLiteral("优惠后金额："));
    txtsfje = amountBox("txtsfje", "Label16", QStringLiteral("实付采购款："));
    txtqkje = amountBox("txtqkje", "Label17", QStringLiteral("欠款金额："));
    FormBits::displayOnly(txthjje);
    FormBits::displayOnly(txtqkje);
    auto* lines = new QVBoxLayout(Frame2);
    lines->addWidget(VSFlexGrid1, 1);
    lines->addWidget(Fram);

    cmdxz = makeButton("cmdxz", QStringLiteral("新增商品(&A)"));
    cmdxg = makeButton("cmdxg", QStringLiteral("修改商品(&E)"));
    cmdsc = makeButton("cmdsc", QStringLiteral("删除商品(&D)"));
    cmdbgsz = makeButton("cmdbgsz", QStringLiteral("表格设置(&G)"));
    cmddy = makeButton("cmddy", QStringLiteral("打印(&P)"));
    cmdbc = makeButton("cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = makeButton("cmdtc", QStringLiteral("退出(&X)"));
    m_buttons = new QHBoxLayout;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(90), px(60), px(90), px(90));
    layout->addLayout(top);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addLayout(m_buttons);

    for (QLineEdit* e : {txtyhhje, txtsfje}) {
        InputAids::install(e, InputAids::Number);
        e->installEventFilter(this);
    }
    connect(txthjje, &QLineEdit::textChanged, txtyhhje, &QLineEdit::setText);
    connect(txtyhhje, &QLineEdit::textChanged, this, &DocForm::owedStep);
    connect(txtsfje, &QLineEdit::textChanged, this, &DocForm::owedStep);
    connect(cmdxz, &QPushButton::clicked, this, &DocForm::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &DocForm::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &DocForm::cmdsc_Click);
    connect(cmdbgsz, &QPushButton::clicked, this, &DocForm::cmdbgsz_Click);
    connect(cmdtc, &QPushButton::clicked, this, &DocForm::cmdtc_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &DocForm::VSFlexGrid1_DblClick);
    connect(VSFlexGrid1, &FlexGrid::AfterSort, this, [this] { Grid_RowNo(VSFlexGrid1); });
    resize(px(13020), px(7245));
}

QPushButton* DocForm::makeButton(const char* name, const QString& caption)
{
    QPushButton* b = FormBits::button(this, name, caption);
    b->setMinimumSize(px(1245), px(420));
    return b;
}

void DocForm::setButtons(const QList<QPushButton*>& buttons)
{
    // The save and exit buttons keep to the right edge; the others keep their places at the left.
    for (QPushButton* b : buttons) {
        if (b == cmdbc) m_buttons->addStretch();
        m_buttons->addWidget(b);
    }
    for (int i = 1; i < buttons.size(); ++i) setTabOrder(buttons[i - 1], buttons[i]);
}

QLabel* DocForm::addHeader(int row, int slot, const char* labelName, const QString& caption, QWidget* field,
                           bool required, int span)
{
    QLabel* l = FormBits::label(Frame1, labelName, caption);
    m_header->addWidget(l, row, slot * 3);
    m_header->addWidget(field, row, slot * 3 + 1, 1, span * 3 - 2);
    if (required) m_header->addWidget(FormBits::requiredMark(Frame1), row, slot * 3 + span * 3 - 1);
    return l;
}

void DocForm::setupGrid()
{
    Grid_Init(VSFlexGrid1, 1, m_kind.gridCols);
    GridSet_Load(m_kind.formName, VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    locateColumns();
}

void DocForm::locateColumns()
{
    for (int c = 0; c < VSFlexGrid1->Cols(); ++c)
        if (m_kind.located.contains(VSFlexGrid1->ColKey(c))) m_cols.insert(VSFlexGrid1->ColKey(c), c);
}

void DocForm::linesTotal()
{
    const int c = keyCol(VSFlexGrid1, QStringLiteral("je"));
    if (c < 0) return;
    txthjje->setText(Fmt_Je(Grid_ColSum(VSFlexGrid1, c)));
}

void DocForm::owedStep()
{
    double a = 0, b = 0;
    isNum(txtyhhje->text(), &a);
    isNum(txtsfje->text(), &b);
    txtqkje->setText(Fmt_Je(a - b));
}

QString DocForm::newNumber(const QString& prefix, const QString& table)
{
    const QString day = SwTimeDJH(table, lc::dlrq);
    return day.isEmpty() ? QString() : prefix + day;
}

void DocForm::applyYearRule()
{
    if (lc::dqndbz == 0) cmdbc->setEnabled(false);
}

void DocForm::cmdxz_Click()
{
    PriceLineEditor::open(*m_kind.editor, VSFlexGrid1, QStringLiteral("Add"), this);
    if (VSFlexGrid1->Rows() >= 2) VSFlexGrid1->Select(VSFlexGrid1->Rows() - 1, 0);
    Grid_RowNo(VSFlexGrid1);
    linesTotal();
}

void DocForm::cmdxg_Click()
{
    if (VSFlexGrid1->Row() < 1) return;
    PriceLineEditor::open(*m_kind.editor, VSFlexGrid1, QStringLiteral("Edit"), this);
    linesTotal();
}

void DocForm::VSFlexGrid1_DblClick()
{
    if (cmdxg->isEnabled()) cmdxg_Click();
}

void DocForm::cmdsc_Click()
{
    if (VSFlexGrid1->Row() < 1) return;
    if (MsgBox::show(QStringLiteral("确实要删除你选中的记录吗"), MsgBox::OKCancel, MsgBox::Question,
                     QStringLiteral("确认"), this) != MsgBox::Ok)
        return;
    VSFlexGrid1->RemoveItem(VSFlexGrid1->Row());
    linesTotal();
}

// The new layout reassigns the columns, so the lines are held here meanwhile and come back by key.
void DocForm::cmdbgsz_Click()
{
    FlexGrid* g = VSFlexGrid1;
    if (GridSet_Edit(this, m_kind.formName, QStringLiteral("VsFlexGrid1"))) {
        std::vector<std::map<QString, QVariant>> parked;
        for (int r = 1; r < g->Rows(); ++r) {
            auto& line = parked.emplace_back();
            for (int c = 1; c < g->Cols(); ++c) {
                const QString key = g->ColKey(c), cell = g->TextMatrix(r, c);
                if (!m_kind.parkedKeys.contains(key) || cell.trimmed().isEmpty()) continue;
                double v = 0;
                if (parkedAs(key) == Parked::Text)
                    line[key] = cell;
                else if (isNum(cell, &v))
                    line[key] = parkedAs(key) == Parked::Id ? QVariant(qRound64(v)) : QVariant(v);
            }
        }
        g->setRows(1);
        GridSet_Load(m_kind.formName, g, QStringLiteral("VSFlexGrid1"));
        locateColumns();
        for (const auto& line : parked) {
            const int r = g->Rows();
            g->setRows(r + 1);
            for (int c = 1; c < g->Cols(); ++c) {
                const QString key = g->ColKey(c);
                const auto it = line.find(key);
                if (it == line.end()) continue;
                switch (parkedAs(key)) {
                    case Parked::Text:
                        g->setTextMatrix(r, c, it->second.toString());
                        break;
                    case Parked::Qty:
                        g->setTextMatrix(r, c, Fmt_Sl(it->second.toDouble()));
                        break;
                    case Parked::Amount:
                        g->setTextMatrix(r, c, Fmt_Je(it->second.toDouble()));
                        break;
                    case Parked::Id:
                        if (it->second.toLongLong() != 0) g->setTextMatrix(r, c, it->second.toString());
                        break;
                }
            }
        }
    }
    Grid_RowNo(g);
}

bool DocForm::Form_Unload()
{
    if (cmdbc->isEnabled() && Editbz == QLatin1String("Add") &&
        !MsgBox::askYesNo(QStringLiteral("单据还未保存，确认退出吗？"), MsgBox::Question, this))
        return false;
    // Only this program's staged fees: another workstation may be entering a document of its own.
    Fjfy::clear();
    return true;
}

bool DocForm::eventFilter(QObject* o, QEvent* e)
{
    // Leaving an amount box shows its number in the amount format; other text stays as typed.
    auto* box = qobject_cast<QLineEdit*>(o);
    double v = 0;
    if (e->type() == QEvent::FocusOut && (box == txtyhhje || box == txtsfje) && isNum(box->text(), &v))
        box->setText(Fmt_Je(v));
    return QDialog::eventFilter(o, e);
}

void DocForm::done(int r)
{
    if (!Form_Unload()) return;
    QDialog::done(r);
}

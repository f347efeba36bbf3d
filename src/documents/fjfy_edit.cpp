// The fee line editor: one line of the extra-fees dialog's grid, added or changed.
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "basedata/lists.h"
#include "common/combofill.h"
#include "common/grid.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "editors/docbits.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"

namespace {
const char* kExpense = "支出";

}  // namespace

using DocBits::isNum;

frmjxcgl_fjfy_edit::frmjxcgl_fjfy_edit(FlexGrid* grid, QWidget* parent) : frmjxcgl_fjfy_edit(grid, parent, Texts())
{
}

frmjxcgl_fjfy_edit::frmjxcgl_fjfy_edit(FlexGrid* grid, QWidget* parent, Texts texts)
    : QDialog(parent), m_texts(std::move(texts)), m_grid(grid)
{
    setObjectName(m_texts.formName);
    cmbfymc = new QComboBox(this);
    cmbfymc->setObjectName("cmbfymc");
    cmbfymc->setEditable(true);
    cmbfymc->setInsertPolicy(QComboBox::NoInsert);
    cmbfymc->setFixedWidth(px(2600));
    txtje = new QLineEdit(this);
    txtje->setObjectName("txtje");
    txtje->setMaxLength(50);
    txtje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtje->setFixedWidth(px(2600));
    cmbszlx = new QComboBox(this);
    cmbszlx->setObjectName("cmbszlx");
    cmbszlx->addItems({QStringLiteral("收入"), QString::fromUtf8(kExpense)});
    cmbszlx->setFixedWidth(px(2600));
    cmdqd = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdqd->setObjectName("cmdqd");
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName("cmdtc");
    for (QPushButton* b : {cmdqd, cmdtc}) b->setFixedSize(px(1100), px(420));
    InputAids::install(cmbfymc->lineEdit(), InputAids::SelectAll | InputAids::FocusColour);
    // Enter in the amount box does nothing further; the box reformats its number when the focus leaves.
    InputAids::install(txtje, InputAids::SelectAll | InputAids::FocusColour | InputAids::Numeric);
    txtje->installEventFilter(this);

    auto* frame = new QGroupBox(this);
    auto* fields = new QFormLayout(frame);
    fields->addRow(QStringLiteral("费用名称："), cmbfymc);
    fields->addRow(QStringLiteral("金 额："), txtje);
    fields->addRow(QStringLiteral("类型："), cmbszlx);
    auto* side = new QVBoxLayout;
    side->addWidget(cmdqd);
    side->addWidget(cmdtc);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(side);

    setTabOrder(cmbfymc, txtje);
    setTabOrder(txtje, cmbszlx);
    setTabOrder(cmbszlx, cmdqd);
    setTabOrder(cmdqd, cmdtc);

    connect(cmbfymc, &QComboBox::activated, this, &frmjxcgl_fjfy_edit::cmbfymc_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjxcgl_fjfy_edit::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_fjfy_edit::cmdtc_Click);
}

void frmjxcgl_fjfy_edit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void frmjxcgl_fjfy_edit::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

bool frmjxcgl_fjfy_edit::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtje && e->type() == QEvent::FocusOut) {
        double v = 0;
        if (isNum(txtje->text(), &v)) txtje->setText(FormatNum(v, lc::jews));
    }
    return QDialog::eventFilter(o, e);
}

void frmjxcgl_fjfy_edit::fillNames()
{
    Combo_Fill(cmbfymc, QStringLiteral("fymc"), QStringLiteral("fz_fyb"));
    cmbfymc->addItem(m_texts.newItem);
    cmbfymc->setCurrentIndex(-1);
    cmbfymc->setEditText(QString());
}

void frmjxcgl_fjfy_edit::Form_Load()
{
    fillNames();
    cmbszlx->setCurrentText(QString::fromUtf8(kExpense));
    const int row = m_grid->Row();
    if (Editbz != QLatin1String("Edit") || row < 1) return;
    for (int c = 0; c < m_grid->Cols(); ++c) {
        const QString key = m_grid->ColKey(c), text = m_grid->TextMatrix(row, c);
        if (key == QLatin1String("fymc")) cmbfymc->setEditText(text);
        if (key == QLatin1String("szlx")) cmbszlx->setCurrentText(text);
        if (key == QLatin1String("je")) txtje->setText(FormatNum(std::fabs(ReadNum(text)), lc::jews));
    }
}

void frmjxcgl_fjfy_edit::cmbfymc_Click(int index)
{
    if (cmbfymc->itemText(index) != m_texts.newItem) return;
    frmjbxx_qtgl_fjfy_edit names(this);
    BaseEditor::runNewAdd(names);
    fillNames();  // the name field empty: the clerk picks the new name from the list
}

void frmjxcgl_fjfy_edit::writeRow(int row, const QString& name, double amount)
{
    const bool expense = cmbszlx->currentText() == QString::fromUtf8(kExpense);
    for (int c = 0; c < m_grid->Cols(); ++c) {
        const QString key = m_grid->ColKey(c);
        if (key == QLatin1String("fymc")) m_grid->setTextMatrix(row, c, name);
        if (key == QLatin1String("szlx")) m_grid->setTextMatrix(row, c, cmbszlx->currentText().trimmed());
        if (key == QLatin1String("je")) m_grid->setTextMatrix(row, c, FormatNum(expense ? -amount : amount, lc::jews));
    }
}

void frmjxcgl_fjfy_edit::cmdqd_Click()
{
    const QString name = cmbfymc->currentText().trimmed();
    if (name.isEmpty()) {
        MsgBox::info(QStringLiteral("请填写费用名称！"), this);
        cmbfymc->setFocus();
        return;
    }
    double amount = 0;
    if (!isNum(txtje->text(), &amount)) {
        MsgBox::info(QStringLiteral("请正确填写金额！"), this);
        txtje->setFocus();
        return;
    }
    if (Editbz == QLatin1String("Edit")) {
        if (m_grid->Row() >= 1) writeRow(m_grid->Row(), name, amount);
        accept();
        return;
    }
    int row = m_grid->Rows();
    if (m_texts.numberEachLine)
        row = Grid_AddRow(m_grid);
    else
        m_grid->setRows(row + 1);
    writeRow(row, name, amount);
    if (MsgBox::show(m_texts.addedAsk, MsgBox::YesNo, MsgBox::Information, QString(),
                     this) != MsgBox::Yes) {
        accept();
        return;
    }
    cmbfymc->setCurrentIndex(-1);
    cmbfymc->setEditText(QString());
    txtje->clear();
    cmbfymc->setFocus();
}

void frmjxcgl_fjfy_edit::cmdtc_Click()
{
    reject();
}

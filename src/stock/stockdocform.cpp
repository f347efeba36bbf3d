// The stock documents' shared controls and the commands that do not store the document.
#include "stock/stockdocform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/formbits.h"
#include "core/numfmt.h"
#include "documents/fjfy.h"
#include "documents/idcombo.h"
#include "editors/docbits.h"
#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/msgbox.h"
#include "printing/printrequest.h"

using DocBits::tag;

StockDocKind StockDocKind::quantities(const QString& formName, const QString& caption, const QString& linesCaption,
                                      const LineEditorKind* editor, const DocKind* doc, const QString& noLines,
                                      const QString& registerForm)
{
    return {.form = {.formName = formName,
                     .caption = caption,
                     .linesCaption = linesCaption,
                     .editor = editor,
                     .lines = {{"spid", LineColumn::Spid, LineColumn::Id},
                               {"spbh"},
                               {"spmc"},
                               {"ggxh"},
                               {"spdw"},
                               {"sl", LineColumn::Sl, LineColumn::Qty},
                               {"bz", LineColumn::Bz}},
                     .located = {"spid", "sl"},
                     .gridCols = 9,
                     .totals = false},
            .doc = doc,
            .noLines = noLines,
            .registerForm = registerForm};
}

StockDocKind StockDocKind::priced(const QString& formName, const QString& caption, const QString& linesCaption,
                                  const LineEditorKind* editor, const DocKind* doc, const QString& noLines,
                                  const QString& registerForm)
{
    StockDocKind k = quantities(formName, caption, linesCaption, editor, doc, noLines, registerForm);
    k.form.lines = goodsLineColumns();
    k.form.located << "dj" << "je";
    k.form.gridCols = 10;
    k.form.totals = true;
    k.form.totalOnly = true;
    k.form.totalCaption = QStringLiteral("合计金额：");
    return k;
}

StockDocForm::StockDocForm(StockDocKind kind, QWidget* parent) : DocForm(kind.form, parent), m_stock(std::move(kind))
{
    Label5 = FormBits::label(this, "Label5", QStringLiteral("附加费用(现金)："));
    txtfjfy = FormBits::lineEdit(this, "txtfjfy", 50);
    txtfjfy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FormBits::displayOnly(txtfjfy);
    txtfjfy->setFixedWidth(px(1545));
    cmdfjfy = FormBits::button(this, "cmdfjfy", QStringLiteral(">>"));
    cmdfjfy->setFixedWidth(px(400));
    topRight()->addWidget(Label5);
    topRight()->addWidget(txtfjfy);
    topRight()->addWidget(cmdfjfy);

    txtdjh = FormBits::lineEdit(Frame1, "txtdjh", 50);
    txtdjh->setAlignment(Qt::AlignCenter);
    dtpdqrq = new DateBox(Frame1);
    dtpdqrq->setObjectName("dtpdqrq");
    cbojbr = combo("cbojbr");
    txtzdr = FormBits::lineEdit(Frame1, "txtzdr", 25);
    txtbz = FormBits::lineEdit(Frame1, "txtbz", 250);
    m_jbr = IdCombo::employees(cbojbr);
    for (QLineEdit* e : {txtdjh, txtbz, txtzdr}) InputAids::install(e, InputAids::Text);

    connect(cmdfjfy, &QPushButton::clicked, this, &StockDocForm::cmdfjfy_Click);
    connect(cmddy, &QPushButton::clicked, this, &StockDocForm::cmddy_Click);
    connectChange(cmdbc, [this] { cmdbc_Click(); });
    resize(px(10620), px(6105));
}

QComboBox* StockDocForm::combo(const char* name)
{
    auto* c = new QComboBox(Frame1);
    c->setObjectName(name);
    return c;
}

bool StockDocForm::refuse(const QString& text, QWidget* focus)
{
    MsgBox::info(text, this);
    if (focus) focus->setFocus();
    return false;
}

void StockDocForm::cmdfjfy_Click()
{
    // The dialog's total counts expenses negative; the box shows what is paid out as a positive amount.
    if (const auto total = Fjfy::run(this, tag(txtdjh))) txtfjfy->setText(Fmt_Je(-*total));
}

void StockDocForm::cmddy_Click()
{
    PrintRequest req = PrintRequest::forDocument(m_kind.formName, txtzdr->text().trimmed(),
                                                 cbojbr->currentText().trimmed(), QString());
    req.heads[2] = QStringLiteral("单据号:") + txtdjh->text().trimmed();
    req.heads[5] = QStringLiteral("开单日期:") + dtpdqrq->date().toString(QStringLiteral("yyyy-MM-dd"));
    printHeads(req);
    PrintRequest_Run(VSFlexGrid1, req);
}

#include "documents/docform.h"

#include <QDateEdit>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <utility>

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
#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "posting/document.h"
#include "printing/printrequest.h"

using DocBits::isNum;
using DocBits::keyCol;

namespace {
const LineColumn* columnOf(const DocFormKind& k, const QString& key)
{
    for (const LineColumn& c : k.lines)
        if (c.key == key) return &c;
    return nullptr;
}

// A cell's text in the column's format; a Null value leaves the cell empty.
QString shown(LineColumn::Format f, const QVariant& v)
{
    if (v.isNull()) return QString();
    switch (f) {
        case LineColumn::Qty:
            return Fmt_Sl(v.toDouble());
        case LineColumn::Amount:
            return Fmt_Je(v.toDouble());
        case LineColumn::Id:
            return v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
        case LineColumn::Text:
            break;
    }
    return v.toString();
}

// A cell's value in the column's format; invalid when a number column holds no number.
QVariant read(LineColumn::Format f, const QString& cell)
{
    double v = 0;
    if (f == LineColumn::Text) return cell;
    if (!isNum(cell, &v)) return QVariant();
    return f == LineColumn::Id ? QVariant(qRound64(v)) : QVariant(v);
}

QVariant member(const DocLine& l, LineColumn::Field f)
{
    switch (f) {
        case LineColumn::Spid:
            return l.spid;
        case LineColumn::Sl:
            return l.nullSl ? QVariant() : l.sl;
        case LineColumn::Dj:
            return l.nullDj ? QVariant() : l.dj;
        case LineColumn::Je:
            return l.nullJe ? QVariant() : l.je;
        case LineColumn::Bz:
            return l.bz;
        case LineColumn::Yrdhbid:
            return l.yrdhbid;
        case LineColumn::Yrdjh:
            return l.yrdjh;
        case LineColumn::Shsl:
            return l.shsl;
        case LineColumn::Goods:
            break;
    }
    return QVariant();
}

void setMember(DocLine& l, LineColumn::Field f, const QVariant& v)
{
    switch (f) {
        case LineColumn::Spid:
            l.spid = v.toLongLong();
            break;
        case LineColumn::Sl:
            l.sl = v.toDouble();
            break;
        case LineColumn::Dj:
            l.dj = v.toDouble();
            break;
        case LineColumn::Je:
            l.je = v.toDouble();
            break;
        case LineColumn::Bz:
            l.bz = v.toString();
            break;
        case LineColumn::Yrdhbid:
            l.yrdhbid = v.toLongLong();
            break;
        case LineColumn::Yrdjh:
            l.yrdjh = v.toString();
            break;
        case LineColumn::Shsl:
            l.shsl = v.toDouble();
            break;
        case LineColumn::Goods:
            break;
    }
}
}  // namespace

std::vector<LineColumn> goodsLineColumns(std::initializer_list<LineColumn> more)
{
    std::vector<LineColumn> lines{{"spid", LineColumn::Spid, LineColumn::Id},
                                  {"spbh"},
                                  {"spmc"},
                                  {"ggxh"},
                                  {"spdw"},
                                  {"sl", LineColumn::Sl, LineColumn::Qty},
                                  {"dj", LineColumn::Dj, LineColumn::Amount},
                                  {"je", LineColumn::Je, LineColumn::Amount},
                                  {"bz", LineColumn::Bz}};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

DocForm::DocForm(DocFormKind kind, QWidget* parent) : QDialog(parent), m_kind(std::move(kind))
{
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.caption);
    // Sizable up to the whole screen; a modal window never minimises, which would leave the program waiting
    // behind nothing.
    if (m_kind.fixedSize)
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    else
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
    addLineGrid(VSFlexGrid1);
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
    txthjje = amountBox("txthjje", "Label14", m_kind.totalCaption);
    txtyhhje = amountBox("txtyhhje", "Label15", m_kind.discountCaption);
    txtsfje = amountBox("txtsfje", "Label16", m_kind.paidCaption);
    txtqkje = amountBox("txtqkje", "Label17", m_kind.owedCaption);
    FormBits::displayOnly(txthjje);
    FormBits::displayOnly(txtqkje);
    auto* lines = new QVBoxLayout(Frame2);
    lines->addWidget(VSFlexGrid1, 1);
    lines->addWidget(Fram);
    Fram->setVisible(m_kind.totals);
    if (m_kind.totalOnly) {
        for (QWidget* w :
             {static_cast<QWidget*>(txtyhhje), static_cast<QWidget*>(txtsfje), static_cast<QWidget*>(txtqkje)})
            w->hide();
        for (const char* name : {"Label15", "Label16", "Label17"})
            if (QLabel* l = Fram->findChild<QLabel*>(name)) l->hide();
        totals->addStretch(2);
    }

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
    if (m_kind.tendered) connect(txtyhhje, &QLineEdit::textChanged, txtsfje, &QLineEdit::setText);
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
    if (!m_kind.goods) {
        Fram->hide();
        for (QPushButton* b : {cmdxz, cmdxg, cmdsc, cmdbgsz}) {
            b->hide();
            b->setEnabled(false);
        }
    }
}

QPushButton* DocForm::makeButton(const char* name, const QString& caption)
{
    QPushButton* b = FormBits::button(this, name, caption);
    b->setMinimumSize(px(1245), px(420));
    return b;
}

QDateEdit* DocForm::dateBox(const char* name)
{
    auto* d = new DateBox(Frame1);
    d->setObjectName(name);
    return d;
}

QLineEdit* DocForm::numberBox(const char* name)
{
    QLineEdit* e = FormBits::lineEdit(Frame1, name, 50);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

void DocForm::setButtons(const QList<QPushButton*>& buttons)
{
    // The save and exit buttons keep to the right edge; the others keep their places at the left.
    const bool gap = buttons.contains(nullptr);
    QList<QPushButton*> order;
    for (QPushButton* b : buttons) {
        if (!b || (b == cmdbc && !gap)) m_buttons->addStretch();
        if (!b) continue;
        m_buttons->addWidget(b);
        order << b;
    }
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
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
    for (FlexGrid* g : m_lineGrids) {
        Grid_Init(g, 1, m_kind.gridCols);
        GridSet_Load(m_kind.formName, g, g->objectName());
    }
    locateColumns();
}

void DocForm::addLineGrid(FlexGrid* g)
{
    m_lineGrids.push_back(g);
    // Lines reach a grid by many paths (a stored document, an order brought in, the line editor, a layout change):
    // the grid itself follows them.
    Grid_KeepWhole(g);
}

void DocForm::locateColumns()
{
    for (int c = 0; c < VSFlexGrid1->Cols(); ++c)
        if (m_kind.located.contains(VSFlexGrid1->ColKey(c))) m_cols.insert(VSFlexGrid1->ColKey(c), c);
}

void DocForm::linesTotal()
{
    if (keyCol(VSFlexGrid1, QStringLiteral("je")) < 0) return;
    gridTotal(VSFlexGrid1, txthjje);
    // Every line command puts the amount after discount (at the counter the amount handed over too) back to the
    // lines total, an unchanged total too: a discount is typed after the last change of the lines.
    txtyhhje->setText(txthjje->text());
    if (m_kind.tendered) txtsfje->setText(txtyhhje->text());
}

void DocForm::gridTotal(FlexGrid* g, QLineEdit* box)
{
    const int c = keyCol(g, QStringLiteral("je"));
    if (c < 0) return;
    box->setText(Fmt_Je(Grid_ColSum(g, c)));
}

void DocForm::linesAdded(FlexGrid* g)
{
    if (g->Rows() >= 2) g->Select(g->Rows() - 1, 0);
    Grid_RowNo(g);
}

bool DocForm::removeLine(FlexGrid* g)
{
    if (g->Row() < 1) return false;
    if (MsgBox::show(QStringLiteral("确实要删除你选中的记录吗"), MsgBox::OKCancel, MsgBox::Question,
                     QStringLiteral("确认"), this) != MsgBox::Ok)
        return false;
    g->RemoveItem(g->Row());
    return true;
}

void DocForm::owedStep()
{
    double a = 0, b = 0;
    isNum(txtyhhje->text(), &a);
    isNum(txtsfje->text(), &b);
    txtqkje->setText(Fmt_Je((m_kind.tendered ? b - a : a - b) + 0.0));
}

QString DocForm::newNumber(const QString& prefix, const QString& table)
{
    const QString day = SwTimeDJH(table, lc::dlrq);
    return day.isEmpty() ? QString() : prefix + day;
}

PrintRequest DocForm::partnerPrint(const QString& formName, const QString& partner, const QLineEdit* box,
                                   const QString& number, const QDate& date, const QString& maker,
                                   const QString& handler, const QString& signature)
{
    PrintRequest req = PrintRequest::forDocument(formName, maker, handler, signature);
    const QString id = DocBits::tag(box).trimmed();
    req.check = [id] { return isNum(id); };
    req.heads[0] = partner + QStringLiteral(":") + box->text().trimmed();
    req.heads[2] = QStringLiteral("单据号:") + number;
    req.heads[3] = QString();
    req.heads[5] = QStringLiteral("开单日期:") + date.toString(QStringLiteral("yyyy-MM-dd"));
    req.prepare = partnerHeads(partner, id.toLongLong());
    return req;
}

std::function<bool(PrintRequest&)> DocForm::partnerHeads(const QString& label, qint64 partnerId)
{
    return [label, partnerId](PrintRequest& r) {
        const std::optional<QString> details = partnerDetails(label, partnerId);
        if (details) r.heads[3] = *details;
        return details.has_value();
    };
}

std::optional<QString> DocForm::partnerDetails(const QString& label, qint64 partnerId)
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT dwdz, lxr, dh FROM wldwb WHERE id = ?"), {partnerId});
    // A paper without the partner's address is no paper of a partner without one.
    if (!rs) {
        MsgBox::info(ExecSQL_Report(QStringLiteral("print partner")));
        return std::nullopt;
    }
    if (rs->eof()) return QString();
    // Only a missing value drops its part; an empty one keeps its label.
    QString contact;
    if (!rs->isNull("dwdz")) contact += label + QStringLiteral("地址:") + rs->str("dwdz");
    if (!rs->isNull("lxr")) contact += QStringLiteral("  联系人:") + rs->str("lxr");
    if (!rs->isNull("dh")) contact += QStringLiteral("  单位电话:") + rs->str("dh");
    return contact;
}

void DocForm::applyYearRule()
{
    if (lc::dqndbz == 0) cmdbc->setEnabled(false);
}

void DocForm::setFocusOrder(const QList<QWidget*>& order)
{
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    m_focusOrder.clear();
    for (QWidget* w : order) m_focusOrder << w;
}

bool DocForm::applyTabOrder()
{
    QList<QWidget*> chain;
    for (const QString& name : m_kind.tabOrder)
        if (auto* w = findChild<QWidget*>(name)) chain << w;
    setFocusOrder(chain);
    return !chain.isEmpty();
}

bool DocForm::saveDone(const PostResult& r)
{
    if (!succeeded(r)) return false;
    MsgBox::info(QStringLiteral("保存成功!"), this);
    cmdbc->setEnabled(false);
    return true;
}

namespace {
const char* const kReadFailed = "单据读取失败，请稍后重试！";
}  // namespace

void DocForm::loadFailed(const PostResult& r)
{
    if (r.status == PostStatus::DocumentMissing) {
        m_stored = Stored::Gone;
        return MsgBox::info(r.message, this);
    }
    m_stored = Stored::Unread;
    const PostResult failure{r.engineFailure() ? r.status : PostStatus::Failed, r.message};
    WindowReads::readFailed(this, Posting::failureOf(failure),
                            Posting::userMessage(failure, m_kind.formName + " load", QString::fromUtf8(kReadFailed)));
}

void DocForm::loadFailed()
{
    m_stored = Stored::Unread;
    WindowReads::readFailed(this, ExecSQL_Failure(),
                            ExecSQL_Report(m_kind.formName + " load", QString::fromUtf8(kReadFailed)));
}

bool DocForm::checkFailed()
{
    MsgBox::info(ExecSQL_Report(m_kind.formName + " check"), this);
    return false;
}

bool DocForm::cashKnown()
{
    return lc::xjzhidRead || lc::readCashAccount() || checkFailed();
}

bool DocForm::refusedWithoutStored()
{
    switch (m_stored) {
        case Stored::Shown:
            return false;
        case Stored::Gone:
            MsgBox::info(QStringLiteral("该单据已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。"), this);
            break;
        case Stored::RowsGone:
            // Entered again, the document would be stored twice: it still stands, with all it posted.
            MsgBox::info(rowsGoneWords(QStringLiteral("不能保存")), this);
            break;
        case Stored::Unread:
            MsgBox::info(QStringLiteral("单据读取失败，不能保存！请关闭窗口后重新打开。"), this);
            break;
    }
    return true;
}

QString DocForm::rowsGoneWords(const QString& consequence) const
{
    return FormBits::rowsGoneWords(QStringLiteral("单据"), m_goneRows, consequence);
}

QString DocForm::referenceName(const QString& field) const
{
    if (field == QLatin1String("dwid")) return QStringLiteral("往来单位");
    if (field == QLatin1String("ckid")) return QStringLiteral("仓库");
    if (field == QLatin1String("yhzhid")) return QStringLiteral("银行账户");
    if (field == QLatin1String("jbrid")) return QStringLiteral("经办人");
    return field;
}

QString DocForm::captionName(const QString& caption)
{
    return QString(caption).remove(QLatin1Char(' ')).remove(u'：');
}

void DocForm::sayGone(const QStringList& fields)
{
    if (fields.isEmpty()) return;
    MsgBox::info(
        QStringLiteral("该单据的") + fields.join(QStringLiteral("、")) + QStringLiteral("已被网络其他用户删除！"),
        this);
}

void DocForm::connectChange(QPushButton* button, const std::function<void()>& command)
{
    connect(button, &QPushButton::clicked, this, [command] {
        const Db::WaitsShown shown;
        command();
    });
}

bool DocForm::succeeded(const PostResult& r, const QString& what, QPushButton* button)
{
    if (r.ok()) return true;
    if (r.status == PostStatus::OutcomeUnknown) (button ? button : cmdbc)->setEnabled(false);
    MsgBox::info(Posting::userMessage(r, m_kind.formName + ' ' + what), this);
    return false;
}

void DocForm::openLineEditor(const QString& editbz)
{
    if (m_kind.lineEditor)
        m_kind.lineEditor(VSFlexGrid1, editbz, this);
    else
        PriceLineEditor::open(*m_kind.editor, VSFlexGrid1, editbz, this);
}

void DocForm::viewOnly()
{
    cmdbc->setEnabled(false);
    cmdbgsz->setEnabled(false);
    cmddy->setEnabled(true);
}

void DocForm::stageStoredFees(const QString& autodjh)
{
    if (autodjh.isEmpty() || Fjfy::stageStored(autodjh)) return;
    Log::write(m_kind.formName + ": staging the stored fees of " + autodjh + " failed");
    lbltx->setText(QStringLiteral("附加费用读取失败，无法修改！"));
    cmdbc->setEnabled(false);
}

void DocForm::cmdxz_Click()
{
    if (!m_kind.editor && !m_kind.lineEditor) return;
    openLineEditor(QStringLiteral("Add"));
    linesAdded(VSFlexGrid1);
    linesTotal();
    toTendered();
}

void DocForm::cmdxg_Click()
{
    if ((!m_kind.editor && !m_kind.lineEditor) || VSFlexGrid1->Row() < 1) return;
    openLineEditor(QStringLiteral("Edit"));
    linesTotal();
    toTendered();
}

void DocForm::toTendered()
{
    if (m_kind.tendered) txtsfje->setFocus();
}

void DocForm::VSFlexGrid1_DblClick()
{
    if (cmdxg->isEnabled()) cmdxg_Click();
}

void DocForm::cmdsc_Click()
{
    if (VSFlexGrid1->Row() < 1) return;
    if (removeLine(VSFlexGrid1)) linesTotal();
    toTendered();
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
                const QString cell = g->TextMatrix(r, c);
                const LineColumn* col = columnOf(m_kind, g->ColKey(c));
                if (!col || cell.trimmed().isEmpty()) continue;
                const QVariant v = read(col->format, cell);
                if (v.isValid()) line[col->key] = v;
            }
        }
        g->setRows(1);
        GridSet_Load(m_kind.formName, g, QStringLiteral("VSFlexGrid1"));
        locateColumns();
        for (const auto& line : parked) {
            const int r = g->Rows();
            g->setRows(r + 1);
            for (int c = 1; c < g->Cols(); ++c) {
                const auto it = line.find(g->ColKey(c));
                if (it != line.end()) g->setTextMatrix(r, c, shown(columnOf(m_kind, it->first)->format, it->second));
            }
        }
    }
    Grid_RowNo(g);
}

std::vector<DocLine> DocForm::gridLines() const
{
    std::vector<DocLine> lines;
    for (int part = 0; part < int(m_lineGrids.size()); ++part) {
        const FlexGrid* g = m_lineGrids[part];
        for (int r = 1; r < g->Rows(); ++r) {
            DocLine& l = lines.emplace_back();
            l.part = part;
            for (int c = 0; c < g->Cols(); ++c) {
                const LineColumn* col = columnOf(m_kind, g->ColKey(c));
                if (col && col->field != LineColumn::Goods)
                    setMember(l, col->field, read(col->format, g->TextMatrix(r, c)));
            }
        }
    }
    return lines;
}

bool DocForm::lineNumbersRead() const
{
    for (const FlexGrid* g : m_lineGrids)
        for (int c = 0; c < g->Cols(); ++c) {
            const LineColumn* col = columnOf(m_kind, g->ColKey(c));
            if (!col || (col->format != LineColumn::Qty && col->format != LineColumn::Amount)) continue;
            for (int r = 1; r < g->Rows(); ++r) {
                const QString cell = g->TextMatrix(r, c).trimmed();
                if (!cell.isEmpty() && !isNum(cell)) return false;
            }
        }
    return true;
}

void DocForm::showLines(const std::vector<DocLine>& lines)
{
    QStringList goodsColumns;
    for (const LineColumn& c : m_kind.lines)
        if (c.field == LineColumn::Goods) goodsColumns << c.key;
    Document doc;
    doc.lines = lines;
    DocNames names;
    ConnectionPtr db = Connection::open(ConnStr_Main());
    if (!db || !lookUpNames(*db, doc, goodsColumns, &names).ok())
        Log::write(m_kind.formName + ": goods names not read");
    for (const DocLine& l : lines) {
        if (l.part < 0 || l.part >= int(m_lineGrids.size())) continue;
        FlexGrid* g = m_lineGrids[l.part];
        const int r = g->Rows();
        g->setRows(r + 1);
        for (int c = 0; c < g->Cols(); ++c) {
            const LineColumn* col = columnOf(m_kind, g->ColKey(c));
            if (!col) continue;
            const bool goods = col->field == LineColumn::Goods;
            const QVariant v = goods ? names.goods.value(l.spid).value(col->key) : member(l, col->field);
            g->setTextMatrix(r, c, shown(col->format, v));
        }
    }
    for (FlexGrid* g : m_lineGrids) Grid_RowNo(g);
}

bool DocForm::showStored(const DocKind& k, qint64 id, Document* doc, DocNames* names)
{
    WindowReads reads;
    QString why;
    ConnectionPtr c = Connection::open(ConnStr_Main(), &why);
    PostResult r = c ? loadDocument(*c, k, id, doc) : Posting::notOpened(why);
    if (r.ok()) r = lookUpStoredNames(*c, k, *doc, names);
    bool paid = false;
    if (r.ok() && k.settlement) r = settledByUser(*c, *k.settlement, id, &paid);
    const bool reached = reads.finish(this);
    if (!r.ok()) {
        if (!reached) {
            m_stored = Stored::Unread;  // the server out of reach, said once for every read of the form
        } else if (r.status == PostStatus::ReferenceMissing && !names->gone.isEmpty()) {
            m_stored = Stored::RowsGone;
            m_goneRows.clear();
            for (const QString& field : names->gone) m_goneRows << referenceName(field);
            MsgBox::info(rowsGoneWords(QStringLiteral("无法显示")), this);
        } else {
            loadFailed(r);
        }
        return false;
    }
    if (paid) {
        lbltx->setText(k.paidEdit);
        cmdbc->setEnabled(false);
    }
    const DocHeader& h = doc->head;
    txthjje->setText(Fmt_Je(h.hjje));
    // The amount agreed after the discount, as stored, so that saving the document unchanged changes nothing.
    txtyhhje->setText(Fmt_Je(h.yhhje));
    txtsfje->setText(Fmt_Je(h.sfje));
    showLines(doc->lines);
    for (FlexGrid* g : m_lineGrids)
        if (g->Rows() >= 2) g->Select(1, 0);
    return true;
}

bool DocForm::Form_Unload()
{
    // The counter asks nothing and has no fees: it never touches staged fee rows of another document.
    if (!m_kind.goods || m_kind.tendered) return true;
    if (m_kind.askOnClose && cmdbc->isEnabled() && Editbz == QLatin1String("Add") &&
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
    // At the counter Enter after the amount handed over goes on to the save.
    if (m_kind.tendered && box == txtsfje && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdbc->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void DocForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Fixed at the size the form opens with, once its controls are laid out.
    if (m_kind.fixedSize) setFixedSize(size().expandedTo(minimumSizeHint()));
    // The keyboard starts in the first control of the form's order that takes it as the form shows; left to the
    // window system, it went to the first control made (the lines grid).
    if (std::exchange(m_shown, true)) return;
    for (QWidget* w : m_focusOrder)
        if (w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void DocForm::done(int r)
{
    if (!Form_Unload()) return;
    QDialog::done(r);
}

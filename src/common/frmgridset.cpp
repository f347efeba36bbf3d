#include "common/frmgridset.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <optional>

#include "common/grid.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

namespace {
enum Col { colNo = 0, colPos = 1, colName = 2, colWidth = 3, colAlign = 4, colVis = 5, colKey = 6, colCount = 7 };

constexpr int kMaxWidth = 32767;  // the layout table's widths are 16-bit

// Alignment codes of the layout table and their texts: 0 centre, 1 left, 2 right.
const char* const kAlignTexts[] = {"居中对齐", "左对齐", "右对齐"};

QString alignText(const QVariant& code)
{
    if (code.isNull()) return QString();
    const qint64 c = code.toLongLong();
    return c >= 0 && c <= 2 ? QString::fromUtf8(kAlignTexts[c]) : QString();
}

int alignCode(const QString& text)
{
    for (int c = 0; c <= 2; ++c)
        if (text == QString::fromUtf8(kAlignTexts[c])) return c;
    return -1;
}
}  // namespace

frmGridSet::frmGridSet(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmGridSet");
    setWindowTitle(QStringLiteral("表格设置"));
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName("VSFlexGrid1");
    cmdsy = new QPushButton(QStringLiteral("上移(&U)"), this);
    cmdsy->setObjectName("cmdsy");
    cmdxy = new QPushButton(QStringLiteral("下移(&Y)"), this);
    cmdxy->setObjectName("cmdxy");
    chkhfmr = new QCheckBox(QStringLiteral("恢复默认"), this);
    chkhfmr->setObjectName("chkhfmr");
    cmdqd = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdqd->setObjectName("cmdqd");
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName("cmdtc");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdsy);
    buttons->addWidget(cmdxy);
    buttons->addSpacing(12);
    buttons->addWidget(chkhfmr);
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(VSFlexGrid1, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(cmdsy, &QPushButton::clicked, this, &frmGridSet::cmdsy_Click);
    connect(cmdxy, &QPushButton::clicked, this, &frmGridSet::cmdxy_Click);
    connect(chkhfmr, &QCheckBox::clicked, this, &frmGridSet::chkhfmr_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmGridSet::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmGridSet::cmdtc_Click);
}

void frmGridSet::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void frmGridSet::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmGridSet::Form_Load()
{
    FlexGrid* g = VSFlexGrid1;
    Grid_Init(g, 1, colCount);
    g->setEditable(FlexGrid::flexEDKbdMouse);
    g->setSortMode(FlexGrid::flexSortNone);
    g->setColComboList(colAlign, QStringLiteral("左对齐|居中对齐|右对齐"));
    g->setColDataType(colVis, FlexGrid::flexDTBoolean);
    struct Column {
        const char* caption;
        int width;
        int align;
    } const cols[colCount] = {
        {"行号", 500, FlexGrid::flexAlignCenterCenter},    {"列号", 0, FlexGrid::flexAlignCenterCenter},
        {"列名", 2000, FlexGrid::flexAlignLeftCenter},     {"列宽", 1500, FlexGrid::flexAlignRightCenter},
        {"对齐方式", 1200, FlexGrid::flexAlignLeftCenter}, {"是否显示", 1200, FlexGrid::flexAlignCenterCenter},
        {"列标志", 0, FlexGrid::flexAlignCenterCenter}};
    for (int c = 0; c < colCount; ++c) {
        g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
        g->setColAlignment(c, cols[c].align);
        g->setColWidth(c, cols[c].width);
        g->setColHidden(c, cols[c].width == 0);
        g->setTextMatrix(0, c, QString::fromUtf8(cols[c].caption));
    }
    fillRows(false, true);
    Grid_RowNo(g);
}

// Lists the available layout rows (Visible yes, a position above 0): the current or the factory values,
// ordered by position or in the table's own order.
void frmGridSet::fillRows(bool factory, bool byPosition)
{
    FlexGrid* g = VSFlexGrid1;
    RecordsetPtr rs =
        ExecSQL(QStringLiteral("SELECT * FROM GridSet WHERE FormName = ? AND GridName = ? AND Visible <> 0 "
                               "AND Cols > 0 ORDER BY ") +
                    (byPosition ? "Cols, id" : "id"),
                {FormName, GridName});
    // No rows read are no columns: the rows shown stay.
    if (!rs) return WindowReads::readFailed(WindowReads::sayingOn(this), QStringLiteral("GridSet rows"));
    g->setRows(1);
    const char* pos = factory ? "cols_sys" : "Cols";
    const char* name = factory ? "ColName_Sys" : "ColName";
    const char* width = factory ? "Width_Sys" : "ColWidth";
    const char* align = factory ? "Alignment_Sys" : "Alignment";
    const char* vis = factory ? "Vis_Sys" : "Vis";
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList r;
        r.resize(colCount);
        r[colPos] = rs->str(pos);
        r[colName] = rs->str(name);
        r[colWidth] = rs->str(width);
        r[colAlign] = alignText(rs->value(align));
        if (!rs->isNull(vis)) r[colVis] = rs->value(vis).toDouble() != 0 ? "-1" : "0";
        r[colKey] = rs->str("ColsSign");
        rows.push_back(r);
    }
    g->appendRows(rows);
    if (!rows.empty()) g->Select(1, colNo);
    // The factory layout is taken whole; the current one anew, with what others saved since.
    if (factory)
        m_shown.forgetRows(g);
    else
        m_shown.rememberRows(g, colKey);
}

void frmGridSet::moveRow(int from, int to)
{
    // Positions (column 1) stay: the moved column takes over the position of the row it now stands in.
    FlexGrid* g = VSFlexGrid1;
    for (int c = colName; c < g->Cols(); ++c) {
        const QString t = g->TextMatrix(from, c);
        g->setTextMatrix(from, c, g->TextMatrix(to, c));
        g->setTextMatrix(to, c, t);
    }
    g->Select(to, colNo);
}

void frmGridSet::cmdsy_Click()
{
    const int r = VSFlexGrid1->Row();
    if (VSFlexGrid1->Rows() > 1 && r > 1) moveRow(r, r - 1);
}

void frmGridSet::cmdxy_Click()
{
    const int r = VSFlexGrid1->Row();
    if (r >= 1 && r < VSFlexGrid1->Rows() - 1) moveRow(r, r + 1);
}

void frmGridSet::chkhfmr_Click()
{
    if (VSFlexGrid1->Rows() <= 1) return;
    fillRows(chkhfmr->isChecked(), false);
    VSFlexGrid1->Select(1, colNo);
    Grid_RowNo(VSFlexGrid1);
}

// A width that is no number is refused before anything is written, and the cell is shown to the user.
bool frmGridSet::checkWidths()
{
    FlexGrid* g = VSFlexGrid1;
    for (int i = 1; i < g->Rows(); ++i) {
        double w = 0;
        QString message;
        if (!FlexGrid::parseNumber(g->TextMatrix(i, colWidth), &w))
            message = QStringLiteral("列宽必须是数字！");
        else if (w < 0 || w > kMaxWidth)
            message = QStringLiteral("列宽必须在0到%1之间！").arg(kMaxWidth);
        if (message.isEmpty()) continue;
        g->Select(i, colWidth);
        g->ShowCell(i, colWidth);
        MsgBox::info(message, this);
        return false;
    }
    return true;
}

// Writes the cells the clerk changed since the layout was listed, so that what another workstation saved meanwhile
// in other columns and fields stays; the same field changed by both takes this save's value.
bool frmGridSet::save(QString* error)
{
    const QString where = QStringLiteral("GridSet save");
    QString why;
    ConnectionPtr db = Connection::open(ConnStr_Main(), &why);
    if (!db) {
        *error = DbFailure::report(where, DbFailure::openFailure(ConnStr_Main()), why, DbFailure::kUnchanged);
        return false;
    }
    if (!db->begin()) {
        *error = DbFailure::report(where, *db, DbFailure::kUnchanged);
        return false;
    }
    auto failed = [&] {
        *error = DbFailure::report(where, *db, DbFailure::kUnchanged);
        db->rollback();
        return false;
    };
    // The rows that may change, as stored now: available ones at a listed position; the first of each key.
    RecordsetPtr rs = db->query(
        "SELECT id, ColsSign, Cols FROM GridSet WHERE FormName = ? AND GridName = ? AND Visible <> 0 AND Cols > 0 "
        "ORDER BY id",
        {FormName, GridName});
    if (!rs) return failed();
    QHash<QString, qint64> ids;
    QHash<qint64, qint64> positions;  // of every listed row, those this save moves as it moves them
    for (; !rs->eof(); rs->moveNext()) {
        const QString key = rs->str("ColsSign").toCaseFolded();
        if (!ids.contains(key)) ids.insert(key, rs->integer("id"));
        positions.insert(rs->integer("id"), rs->integer("Cols"));
    }
    struct Write {
        qint64 id;
        QStringList sets;
        QVariantList params;
        std::optional<int> position;
        bool moved = false;
    };
    std::vector<Write> writes;
    bool moved = false;
    FlexGrid* g = VSFlexGrid1;
    for (int i = 1; i < g->Rows(); ++i) {
        const auto it = ids.constFind(g->TextMatrix(i, colKey).toCaseFolded());
        if (it == ids.constEnd()) continue;
        Write w{*it, {}, {}, {}};
        const auto changed = [&](int col) { return m_shown.cellChanged(g, i, col); };
        if (changed(colName)) {
            w.sets << "ColName = ?";
            w.params << g->TextMatrix(i, colName);
        }
        if (changed(colWidth)) {
            double width = 0;
            FlexGrid::parseNumber(g->TextMatrix(i, colWidth), &width);
            w.sets << "ColWidth = ?";
            w.params << qRound(width);
        }
        bool ok = false;
        if (const int pos = g->TextMatrix(i, colPos).trimmed().toInt(&ok); ok) {
            w.position = pos;
            // A column moved takes the position of the row it now stands in.
            if (changed(colPos)) {
                w.moved = moved = true;
                positions.insert(*it, pos);
            }
        }
        // An alignment or shown flag that the row does not state stays as stored.
        if (const int a = alignCode(g->TextMatrix(i, colAlign)); a >= 0 && changed(colAlign)) {
            w.sets << "Alignment = ?";
            w.params << a;
        }
        if (const QString vis = g->TextMatrix(i, colVis); !vis.trimmed().isEmpty() && changed(colVis)) {
            w.sets << "Vis = ?";
            w.params << (FlexGrid::isChecked(vis) ? 1 : 0);
        }
        writes.push_back(std::move(w));
    }
    // Where another workstation moved a column this save moves too, two columns would share a position: then the
    // order shown stands whole.
    bool whole = false;
    if (moved) {
        QSet<qint64> taken;
        for (const qint64 p : std::as_const(positions)) {
            if (p > 0 && taken.contains(p)) whole = true;
            taken.insert(p);
        }
    }
    for (Write& w : writes) {
        if (w.position && (w.moved || whole)) {
            w.sets << "Cols = ?";
            w.params << *w.position;
        }
        if (w.sets.isEmpty()) continue;
        if (!db->exec("UPDATE GridSet SET " + w.sets.join(", ") + " WHERE id = ?", w.params << w.id)) return failed();
    }
    if (!db->commit()) return failed();
    return true;
}

void frmGridSet::cmdqd_Click()
{
    if (VSFlexGrid1->Rows() <= 1) return;
    VSFlexGrid1->setRow(1);
    if (!checkWidths()) return;
    QString error;
    if (!save(&error)) {
        MsgBox::info(QStringLiteral("表格设置保存失败！") + (error.isEmpty() ? QString() : "\n" + error), this);
        return;
    }
    xg = 1;
    accept();
}

void frmGridSet::cmdtc_Click()
{
    xg = 0;
    reject();
}

bool GridSet_Edit(QWidget* parent, const QString& formName, const QString& gridName, bool fixedOrder)
{
    WindowReads reads;
    frmGridSet dlg(parent);
    dlg.FormName = formName;
    dlg.GridName = gridName;
    dlg.xg = 0;
    dlg.cmdsy->setEnabled(!fixedOrder);
    dlg.cmdxy->setEnabled(!fixedOrder);
    dlg.load();
    reads.run(&dlg);
    return dlg.xg == 1;
}

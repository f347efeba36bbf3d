#include "basedata/baseeditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "basedata/baselist.h"
#include "common/formbits.h"
#include "common/rights.h"
#include "common/windowreads.h"
#include "core/context.h"
#include "core/db.h"
#include "core/numbering.h"
#include "core/pinyin.h"
#include "platform/flexgrid.h"
#include "platform/inputaids.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

namespace {
// Column names are the program's own; a lower-case one is quoted, so that a reserved word ("user") serves too.
QString column(const QString& name)
{
    return name == name.toLower() ? SqlIdent(name) : name;
}
QStringList columns(QStringList names)
{
    for (QString& n : names) n = column(n);
    return names;
}
}  // namespace

BaseEditor::BaseEditor(EditorKind kind, const QString& caption, bool spacedButtons, QWidget* parent)
    : QDialog(parent), m_kind(std::move(kind))
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cmdqd = new QPushButton(spacedButtons ? QStringLiteral("确 定(&O)") : QStringLiteral("确定(&O)"), this);
    cmdqd->setObjectName("cmdqd");
    cmdtc = new QPushButton(spacedButtons ? QStringLiteral("退 出(&X)") : QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName("cmdtc");
    for (QPushButton* b : {cmdqd, cmdtc}) b->setFixedSize(px(1155), px(420));

    auto* frame = new QGroupBox(this);
    m_grid = new QGridLayout(frame);
    m_grid->setHorizontalSpacing(px(60));
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(120), px(60), px(120), px(120));
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(cmdqd, &QPushButton::clicked, this, &BaseEditor::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &BaseEditor::cmdtc_Click);
}

void BaseEditor::runNewAdd(BaseEditor& dlg)
{
    dlg.Editbz = QStringLiteral("NewAdd");
    dlg.list = nullptr;
    WindowReads reads;
    dlg.load();
    reads.run(&dlg);
}

QLabel* BaseEditor::addLabel(int row, int slot, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    m_grid->addWidget(l, row, slot * 3);
    return l;
}

void BaseEditor::addWidget(int row, int slot, QWidget* w, const QString& star)
{
    m_grid->addWidget(w, row, slot * 3 + 1, 1, star.isEmpty() ? 2 : 1);
    if (!star.isEmpty()) addStar(row, slot * 3 + 2, star);
}

void BaseEditor::addAcross(int row, QWidget* w)
{
    m_grid->addWidget(w, row, 0, 1, 6);  // label, box and mark of both halves
}

// The mark of a required box.
void BaseEditor::addStar(int row, int col, const QString& name)
{
    auto* star = new QLabel(QStringLiteral("*"), this);
    star->setObjectName(name);
    star->setStyleSheet("color: red");
    m_grid->addWidget(star, row, col);
}

QLineEdit* BaseEditor::addField(int row, int slot, const EditorField& f, bool across)
{
    QLabel* l = addLabel(row, slot, f.label, f.caption);
    auto* b = new QLineEdit(this);
    b->setObjectName(f.box);
    b->setMaxLength(f.maxLength);
    InputAids::install(b);
    b->installEventFilter(this);
    m_grid->addWidget(b, row, slot * 3 + 1, 1, across ? 4 : 1);
    if (!f.star.isEmpty()) addStar(row, across ? 5 : slot * 3 + 2, f.star);
    m_fields.emplace_back(f, b);
    if (!f.column.isEmpty()) m_labels.insert(f.column, l);
    return b;
}

void BaseEditor::setInitials(QLineEdit* name, QLineEdit* initials)
{
    connect(name, &QLineEdit::textChanged, initials, [initials](const QString& t) { initials->setText(GetPysz(t)); });
}

void BaseEditor::setArrows(QLineEdit* box, QLineEdit* up, QLineEdit* down, QLineEdit* left, QLineEdit* right)
{
    m_arrows.insert(box, {up, down, left, right});
}

void BaseEditor::setTabOrder(const std::vector<QWidget*>& order)
{
    m_tabOrder = order;
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void BaseEditor::finish(int widthTwips, int heightTwips)
{
    setFixedSize(sizeHint().expandedTo(QSize(px(widthTwips), px(heightTwips))));
}

QLineEdit* BaseEditor::box(const QString& column) const
{
    for (const auto& [f, b] : m_fields)
        if (f.column == column) return b;
    return nullptr;
}

QString BaseEditor::text(const QString& column) const
{
    QLineEdit* b = box(column);
    return b ? b->text().trimmed() : QString();
}

void BaseEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    load();
}

void BaseEditor::load()
{
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void BaseEditor::Form_Load()
{
    // A closed year's archive is shown, never saved.
    if (lc::dqndbz == 0 && !m_kind.database) cmdqd->setEnabled(false);
    labelsFromLayout();
    if (Editbz == "Add" || Editbz == "NewAdd") {
        proposeNew();
    } else if (Editbz == "Edit") {
        const QString sql =
            m_kind.loadQuery.isEmpty() ? "SELECT * FROM " + m_kind.table + " WHERE id = ?" : m_kind.loadQuery;
        RecordsetPtr rs = m_kind.database ? ExecSQLOn(m_kind.database(), sql, {id}) : ExecSQL(sql, {id});
        // A read that failed is no deletion, and its empty boxes are no record to store.
        if (!rs) {
            cmdqd->setEnabled(false);
            WindowReads::readFailed(parentWidget(), m_kind.table + " load");
            m_record = Record::Unread;
        } else if (rs->eof()) {
            sayMissing();
        } else {
            m_ver = rs->integer("ver");
            showRecord(*rs);
        }
        for (const auto& [f, b] : m_fields) m_shown.remember(b);
        if (m_flag) m_shown.remember(m_flag);
    }
    for (QWidget* w : m_tabOrder) {
        if (!w->isEnabled()) continue;
        w->setFocus();
        break;
    }
}

void BaseEditor::labelsFromLayout()
{
    if (m_kind.layoutForm.isEmpty()) return;
    QHash<QString, QLabel*> labels;
    for (const auto& [f, b] : m_fields)
        if (f.fromLayout && !f.column.isEmpty()) labels.insert(f.column, m_labels.value(f.column));
    FormBits::labelsFromLayout(m_kind.layoutForm, labels);
}

void BaseEditor::proposeNew()
{
    if (m_kind.codeColumn.isEmpty()) return;
    if (QLineEdit* b = box(m_kind.codeColumn))
        b->setText(bh_Next(m_kind.table, m_kind.codeColumn, m_kind.codePrefix, m_kind.codeDigits));
}

void BaseEditor::showRecord(const Recordset& rs)
{
    // In field order, so that initials stored after the name replace the ones computed from it.
    for (const auto& [f, b] : m_fields)
        if (!f.column.isEmpty() && !rs.isNull(f.column)) b->setText(rs.str(f.column));
    if (m_flag) m_flag->setChecked(rs.integer("sfmr") == 1);
}

// Ticked for a new row, or ticked here for a stored one: left ticked as loaded, the flag stays where another
// workstation may have moved it since.
bool BaseEditor::takesFlag(bool adding) const
{
    return m_flag && m_flag->isChecked() && (adding || m_shown.changed(m_flag));
}

bool BaseEditor::checkEntries()
{
    return true;
}

QString BaseEditor::checkStored(Connection&, const Recordset*, QWidget**)
{
    return QString();
}

void BaseEditor::values(QStringList& cols, QVariantList& vals, bool adding)
{
    for (const auto& [f, b] : m_fields) {
        if (f.column.isEmpty() || (!adding && !m_shown.changed(b))) continue;
        cols << f.column;
        vals << b->text().trimmed();
    }
    // Unticked, the flag is not written: a new row takes the column's default, a changed one keeps its own.
    if (takesFlag(adding)) {
        cols << QStringLiteral("sfmr");
        vals << 1;
    }
}

void BaseEditor::cmdqd_Click()
{
    if (!cmdqd->isEnabled()) return;
    if (!Rights::require(m_kind.editRight, this) || refusedWithoutRecord()) return;
    for (const auto& [f, b] : m_fields) {
        if (f.empty.isEmpty() || !b->text().trimmed().isEmpty()) continue;
        MsgBox::info(f.empty, this);
        b->setFocus();
        return;
    }
    if (!checkEntries()) return;
    const bool adding = Editbz == "Add" || Editbz == "NewAdd";
    if (!adding && Editbz != "Edit") return;

    qint64 savedId = 0;
    QString refusal;
    QWidget* focus = nullptr;
    if (!write(adding, &savedId, &refusal, &focus)) {
        if (m_outcomeUnknown) cmdqd->setEnabled(false);
        MsgBox::info(refusal.isEmpty() ? QStringLiteral("保存失败，请稍后重试！") : refusal, this);
        if (focus) focus->setFocus();
        return;
    }
    if (list && Editbz == "Add") list->recordAdded(savedId);
    if (list && Editbz == "Edit") list->recordChanged(savedId);
    if (!adding) {
        if (m_kind.changedNotice) MsgBox::info(m_kind.changedText, this);
        accept();
    } else if (MsgBox::askYesNo(m_kind.addedQuestion, m_kind.addedAsNotice ? MsgBox::Information : MsgBox::Question,
                                this)) {
        clearForNext();
    } else {
        accept();
    }
}

void BaseEditor::sayMissing()
{
    m_record = Record::Gone;
    if (!m_kind.references.empty()) {
        // The load query's inner joins made left ones: the record's row, if it stands, tells which rows are gone.
        QStringList gone;
        for (const EditorKind::Reference& r : m_kind.references)
            gone << "CASE WHEN " + r.goneWhen + " THEN 1 ELSE 0 END";
        const QString& load = m_kind.loadQuery;
        const QString sql = "SELECT " + gone.join(", ") +
                            load.mid(load.indexOf(QLatin1String(" FROM "))).replace("INNER JOIN", "LEFT JOIN");
        RecordsetPtr rs = m_kind.database ? ExecSQLOn(m_kind.database(), sql, {id}) : ExecSQL(sql, {id});
        if (!rs) {
            cmdqd->setEnabled(false);
            WindowReads::readFailed(parentWidget(), m_kind.table + " load");
            m_record = Record::Unread;
            return;
        }
        if (!rs->eof()) {
            for (size_t i = 0; i < m_kind.references.size(); ++i)
                if (rs->integer(int(i)) == 1) m_goneRows << m_kind.references[i].name;
            // Every row back again since the load: the record stands, and opened again it shows.
            m_record = m_goneRows.isEmpty() ? Record::Unread : Record::RowsGone;
        }
    }
    if (m_record == Record::RowsGone)
        MsgBox::info(FormBits::rowsGoneWords(m_kind.recordNoun, m_goneRows, QStringLiteral("无法显示")), this);
    else if (m_record == Record::Unread)
        MsgBox::info(QStringLiteral("数据读取失败，请关闭窗口后重新打开。"), this);
    else if (!m_kind.goneAtLoad.isEmpty())
        MsgBox::info(m_kind.goneAtLoad, this);
}

bool BaseEditor::refusedWithoutRecord()
{
    // What the user entered over a record never shown would replace it unseen, or store it a second time.
    QString refusal;
    if (m_record == Record::Unread) refusal = QStringLiteral("数据读取失败，不能保存！请关闭窗口后重新打开。");
    if (m_record == Record::Gone) refusal = m_kind.withoutRecord;
    if (m_record == Record::RowsGone)
        refusal = FormBits::rowsGoneWords(m_kind.recordNoun, m_goneRows, QStringLiteral("不能保存"));
    if (refusal.isEmpty()) return false;
    MsgBox::info(refusal, this);
    return true;
}

// The tests and the write in one transaction, so that no other workstation can take the code or name, or
// delete the record, in between. Messages are shown by the caller, after the transaction has ended.
bool BaseEditor::write(bool adding, qint64* savedId, QString* refusal, QWidget** focus)
{
    const QString failed = QStringLiteral("保存失败，请稍后重试！");
    const QString where = m_kind.table + " save";
    ConnectionPtr db = DbFailure::begun(m_kind.database ? m_kind.database() : ConnStr_Main(), where, refusal, failed);
    if (!db) return false;
    const QString& table = m_kind.table;
    auto refuse = [&](const QString& message, QWidget* w) {
        db->rollback();
        *refusal = message;
        *focus = w;
        return false;
    };
    RecordsetPtr stored;
    if (!adding) {
        stored = db->query("SELECT * FROM " + table + " WHERE id = ?", {id});
        if (!stored) return refuse(DbFailure::report(where, *db, failed), nullptr);
        if (stored->eof()) return refuse(m_kind.goneAtSave, nullptr);
        // Saved on another workstation since this dialog read it: never overwritten unseen.
        if (stored->integer("ver") != m_ver) {
            QString changed = m_kind.goneAtLoad;
            return refuse(changed.replace(QStringLiteral("删除"), QStringLiteral("修改")), nullptr);
        }
    }
    for (const auto& [f, b] : m_fields) {
        if (f.duplicate.isEmpty()) continue;
        QVariantList params{b->text().trimmed()};
        if (!adding) params << id;
        // A look-up that fails saves nothing and is said as its failure.
        RecordsetPtr rs = db->query("SELECT 1 FROM " + table + " WHERE " + column(f.column) + " = ?" +
                                        (adding ? QString() : QStringLiteral(" AND id <> ?")),
                                    params);
        if (!rs) return refuse(DbFailure::report(where, *db, failed), nullptr);
        if (!rs->eof()) return refuse(f.duplicate, b);
    }
    QWidget* w = nullptr;
    if (const QString m = checkStored(*db, stored.get(), &w); !m.isEmpty()) return refuse(m, w);
    if (takesFlag(adding) && !db->exec("UPDATE " + table + " SET sfmr = 0"))
        return refuse(DbFailure::report(where, *db, failed), nullptr);

    QStringList cols;
    QVariantList vals;
    values(cols, vals, adding);
    bool ok = false;
    if (adding) {
        ok = db->exec(InsertSQL(table, columns(cols)), vals);
        *savedId = db->lastInsertId();
    } else {
        // Nothing changed: nothing is written, and the record was seen above.
        ok = cols.isEmpty() ||
             db->exec("UPDATE " + table + " SET " + columns(cols).join(" = ?, ") + " = ?, ver = ver + 1 WHERE id = ?",
                      vals << id);
        *savedId = id;
    }
    if (ok && db->commit()) return true;
    m_outcomeUnknown = db->lastFailure() == Connection::Failure::Unknown;
    return refuse(DbFailure::report(where, *db, failed), nullptr);
}

void BaseEditor::clearForNext()
{
    for (const auto& [f, b] : m_fields)
        if (!f.keepOnContinue) b->clear();
    proposeNew();
    if (!m_tabOrder.empty()) m_tabOrder.front()->setFocus();
}

void BaseEditor::cmdtc_Click()
{
    reject();
}

bool BaseEditor::eventFilter(QObject* o, QEvent* e)
{
    auto* b = qobject_cast<QLineEdit*>(o);
    if (b && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key >= Qt::Key_Left && key <= Qt::Key_Down && arrowKey(b, key)) return true;
    } else if (b && e->type() == QEvent::FocusOut) {
        boxLeft(b);
    }
    return QDialog::eventFilter(o, e);
}

bool BaseEditor::arrowKey(QLineEdit* b, int key)
{
    const auto it = m_arrows.constFind(b);
    if (it == m_arrows.constEnd()) return false;
    if (!FormBits::arrowLeaves(b, key)) return false;
    QLineEdit* target = nullptr;
    switch (key) {
        case Qt::Key_Up:
            target = it->up;
            break;
        case Qt::Key_Down:
            target = it->down;
            break;
        case Qt::Key_Left:
            target = it->left;
            break;
        case Qt::Key_Right:
            target = it->right;
            break;
        default:
            break;
    }
    if (!target) return false;
    if (target->isEnabled()) target->setFocus();  // towards a disabled box the focus stays
    return true;
}

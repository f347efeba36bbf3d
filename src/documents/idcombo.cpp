#include "documents/idcombo.h"

#include <QComboBox>

#include "basedata/lists.h"
#include "common/windowreads.h"
#include "core/db.h"
#include "editors/docbits.h"

namespace {
template <class Editor>
void quickAdd(QWidget* parent)
{
    Editor dlg(parent);
    BaseEditor::runNewAdd(dlg);
}
}  // namespace

IdCombo* IdCombo::warehouses(QComboBox* box)
{
    return new IdCombo(box, "ckglb", "ckmc", QStringLiteral("新增仓库..."), quickAdd<frmjbxx_ckgl_edit>);
}

IdCombo* IdCombo::accounts(QComboBox* box)
{
    return new IdCombo(box, "yhzhb", "yhmc", QStringLiteral("新增账户..."), quickAdd<frmjbxx_qtgl_yhzhgl_edit>);
}

IdCombo* IdCombo::employees(QComboBox* box)
{
    return new IdCombo(box, "ygxxb", "ygmc", QStringLiteral("新增员工..."), quickAdd<frmjbxx_yggl_edit>);
}

IdCombo* IdCombo::inOutTypes(QComboBox* box)
{
    return new IdCombo(box, "qtcrkb_lx", "lxmc", QStringLiteral("新增类型..."), quickAdd<frmjbxx_qtgl_crklx_edit>);
}

IdCombo::IdCombo(QComboBox* box, QString table, QString textColumn, QString quickAdd,
                 std::function<void(QWidget*)> addRecords)
    : QObject(box),
      m_box(box),
      m_table(std::move(table)),
      m_text(std::move(textColumn)),
      m_quickAdd(std::move(quickAdd)),
      m_addRecords(std::move(addRecords))
{
    connect(m_box, &QComboBox::activated, this, &IdCombo::activated);
}

void IdCombo::reload()
{
    m_box->clear();
    m_ids.clear();
    // Table and column are the program's own names, never input.
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(m_text, m_table));
    m_read = rs != nullptr;
    if (!m_read) WindowReads::readFailed(m_box->window(), m_table + " list");  // an empty list read is no empty table
    for (; rs && !rs->eof(); rs->moveNext()) {
        m_box->addItem(rs->str(1));
        m_ids.push_back(rs->integer(0));
    }
    if (!m_none.isEmpty()) {
        m_box->addItem(m_none);
        m_ids.push_back(0);
    }
    m_box->addItem(m_quickAdd);
    m_ids.push_back(0);
    m_box->setCurrentIndex(-1);
}

bool IdCombo::chooseId(qint64 id)
{
    for (size_t i = 0; i + 1 < m_ids.size(); ++i)
        if (m_ids[i] == id) {
            m_box->setCurrentIndex(int(i));
            DocBits::setTag(m_box, QString::number(id));
            return true;
        }
    return false;
}

bool IdCombo::chooseStored(qint64 id)
{
    if (chooseId(id)) return true;
    m_box->setCurrentIndex(-1);
    DocBits::setTag(m_box, QString());
    return id == 0 || !m_read;  // a list that could not be read says nothing of its rows
}

bool IdCombo::chooseText(const QString& text)
{
    const int i = m_box->findText(text, Qt::MatchExactly);
    if (i < 0 || size_t(i) + 1 >= m_ids.size()) return false;
    m_box->setCurrentIndex(i);
    DocBits::setTag(m_box, QString::number(m_ids[size_t(i)]));
    return true;
}

bool IdCombo::chooseDefault()
{
    RecordsetPtr rs = ExecSQL(QStringLiteral("SELECT id FROM %1 WHERE sfmr = 1 ORDER BY id LIMIT 1").arg(m_table));
    if (!rs) WindowReads::readFailed(m_box->window(), m_table + " default");
    return rs && !rs->eof() && chooseId(rs->integer(0));
}

qint64 IdCombo::chosenId() const
{
    return DocBits::tag(m_box).toLongLong();
}

void IdCombo::activated(int index)
{
    if (index < 0 || size_t(index) >= m_ids.size()) return;
    const bool quickAdd = m_box->itemText(index) == m_quickAdd;
    // The handler list's quick add leaves the handler chosen before in its Tag, which clearing a debt takes as the
    // voucher's handler; the other lists take the quick-add item's 0.
    if (!quickAdd || m_table != QLatin1String("ygxxb")) DocBits::setTag(m_box, QString::number(m_ids[size_t(index)]));
    if (!quickAdd) return;
    if (m_addRecords) m_addRecords(m_box->window());
    reload();
    emit quickAdded();
}

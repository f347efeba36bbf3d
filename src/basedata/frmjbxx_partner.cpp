#include "basedata/frmjbxx_partner.h"

#include <QHash>

#include "basedata/categorytree.h"
#include "basedata/partnereditor.h"
#include "basedata/partnerimport.h"
#include "basedata/partnerkind.h"
#include "common/windowreads.h"
#include "core/sqllike.h"
#include "platform/modal.h"

PartnerList::PartnerList(const PartnerKind& kind, QWidget* parent) : CategoryList(kind.list, parent), m_partner(kind)
{
    cmdxzdw = m_add;
    cmdxgdw = m_modify;
    cmdscdw = m_delete;
    cmdczdw = m_find;
    if (loadBanner) loadBanner(this);
}

frmjbxx_gysgl::frmjbxx_gysgl(QWidget* parent) : PartnerList(PartnerKind::suppliers(), parent) {}
frmjbxx_khgl::frmjbxx_khgl(QWidget* parent) : PartnerList(PartnerKind::customers(), parent) {}

QString PartnerList::partnerQuery(QVariantList* params) const
{
    *params = {m_partner.dwlx, m_partner.dwlx};
    return QStringLiteral(
        "SELECT wldwb.*, wldwb_lb.ntext, wldwb_lb.nkey FROM wldwb INNER JOIN wldwb_lb ON wldwb.lbkey = "
        "wldwb_lb.nkey WHERE wldwb.dwlx = ? AND wldwb_lb.dwlx = ?");
}

QString PartnerList::itemsQuery(const QString* categoryKey, QVariantList* params) const
{
    QString sql = partnerQuery(params);
    if (categoryKey) {
        sql += " AND " + SqlLike::like(QStringLiteral("lbkey"));
        *params << SqlLike::startsWith(*categoryKey);
    }
    return sql + QStringLiteral(" ORDER BY lbkey, wldwb.id");
}

CategoryList::Format PartnerList::cellFormat(const QString& key, QString* field) const
{
    static const QHash<QString, const char*> fields = {
        {"id", "id"},       {"lbkey", "nkey"}, {"sslb", "ntext"},  {"dwmc", "dwmc"}, {"dwbh", "dwbh"},
        {"pysz", "pysz"},   {"dwdz", "dwdz"},  {"jhdz", "jhdz"},   {"yb", "yb"},     {"dh", "dh"},
        {"cz", "cz"},       {"wz", "wz"},      {"email", "email"}, {"lxr", "lxr"},   {"lxrsj", "lxrsj"},
        {"sh", "sh"},       {"khyh", "khyh"},  {"yhzh", "yhzh"},   {"bz", "bz"},     {"fjsx1", "fjsx1"},
        {"fjsx2", "fjsx2"}, {"qkje", "qkje"},  {"flje", "flje"}};
    const char* f = fields.value(key);
    if (f) *field = QString::fromLatin1(f);
    return key == QLatin1String("qkje") || key == QLatin1String("flje") ? Format::Amount : Format::Text;
}

void PartnerList::openAdd()
{
    WindowReads reads;
    std::unique_ptr<PartnerEditor> editor = PartnerEditor::make(m_partner, this);
    editor->Editbz = QStringLiteral("Add");
    editor->OpenerTree = TreeView1;
    editor->ListGrid = VSFlexGrid1;
    editor->setWindowTitle(m_partner.text("%1_新增"));
    editor->load();
    reads.run(editor.get());
}

void PartnerList::openEdit(qint64 id)
{
    WindowReads reads;
    std::unique_ptr<PartnerEditor> editor = PartnerEditor::make(m_partner, this);
    editor->dwid = id;
    editor->Editbz = QStringLiteral("Edit");
    editor->ListGrid = VSFlexGrid1;
    editor->setWindowTitle(m_partner.text("%1_修改"));
    editor->load();
    reads.run(editor.get());
}

void PartnerList::importItems()
{
    std::unique_ptr<PartnerImport> dlg = PartnerImport::make(m_partner, this);
    connect(dlg.get(), &PartnerImport::Imported, this, &PartnerList::cmdsx_Click);
    Modal::run(dlg.get());
}

void PartnerList::search()
{
    if (openSearch) openSearch(this, QString::fromUtf8(m_partner.list.searchCaption));
}

void PartnerList::debtQuery(qint64 id)
{
    if (openDebt) openDebt(this, id);
}

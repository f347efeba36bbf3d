#include "documents/partnerentry.h"

#include <QEvent>
#include <QLineEdit>

#include "core/db.h"
#include "editors/docbits.h"
#include "editors/dropdown.h"

namespace {
class HideOnClick : public QObject {
public:
    HideOnClick(DropDown* drop, QObject* parent) : QObject(parent), m_drop(drop) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) m_drop->hide();
        return false;
    }

private:
    DropDown* m_drop;
};
}  // namespace

namespace PartnerEntry {

std::optional<Picks::Partner> pick(int dwlx, QWidget* parent)
{
    if (dwlx == 0) return Picks::pickPartner(parent);
    return dwlx == 2 ? Picks::pickCustomer(parent) : Picks::pickSupplier(parent);
}

Found onFile(int dwlx, const QLineEdit* box)
{
    bool ok = false;
    const qint64 id = DocBits::tag(box).trimmed().toLongLong(&ok);
    if (!ok) return Found::No;
    return found(ExecSQL(QStringLiteral("SELECT id FROM wldwb WHERE dwlx = ? AND dwmc = ? AND id = ?"),
                         {dwlx, box->text().trimmed(), id}));
}

std::optional<Picks::Partner> pickInto(int dwlx, DropDown* drop, QLineEdit* box, QWidget* parent)
{
    const auto partner = pick(dwlx, parent);
    drop->dialogClosed();
    if (partner) {
        drop->setTextQuietly(partner->name);
        DocBits::setTag(box, QString::number(partner->id));
    }
    return partner;
}

void hideOnClicks(DropDown* drop, QWidget* form, QWidget* frame)
{
    auto* filter = new HideOnClick(drop, form);
    form->installEventFilter(filter);
    frame->installEventFilter(filter);
}

}  // namespace PartnerEntry

#include "platform/shownvalues.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
QString textOf(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    return QString();
}
}  // namespace

void ShownValues::remember(const QWidget* box, const QVariant& stored)
{
    if (box) m_shown.insert(box, {textOf(box), box->property("Tag"), stored});
}

bool ShownValues::changed(const QWidget* box) const
{
    const auto it = m_shown.constFind(box);
    return it == m_shown.constEnd() || it->text != textOf(box) || it->tag != box->property("Tag");
}

QVariant ShownValues::value(const QWidget* box, const QVariant& typed) const
{
    return changed(box) ? typed : m_shown.value(box).stored;
}

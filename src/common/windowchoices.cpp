#include "common/windowchoices.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace WindowChoices {
namespace {
struct Choice {
    QString box;  // its name, with how many of that name came before it in the window
    QVariant value, tag;
};
struct Kept {
    QList<Choice> choices;
    bool listed = false;
};
QHash<QString, Kept>& kept()
{
    static QHash<QString, Kept> windows;
    return windows;
}

// A box the clerk sets, as the window names it (not a part of a box, which Qt names "qt_…").
bool choosable(const QWidget* w)
{
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return false;
    if (qobject_cast<const QDateEdit*>(w) || qobject_cast<const QComboBox*>(w)) return true;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isCheckable();
    const QWidget* in = w->parentWidget();
    return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(in) &&
           !qobject_cast<const QAbstractSpinBox*>(in);
}

// Each box of `window`, by the name Choice::box gives it, in the order the window made them.
QList<QPair<QString, QWidget*>> boxesOf(const QWidget* window)
{
    QList<QPair<QString, QWidget*>> out;
    QHash<QString, int> before;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (choosable(w)) out.append({w->objectName() + '/' + QString::number(before[w->objectName()]++), w});
    return out;
}

QVariant valueOf(const QWidget* w)
{
    if (const auto* d = qobject_cast<const QDateEdit*>(w)) return d->date();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isChecked();
    return static_cast<const QLineEdit*>(w)->text();
}

// A list shows the item of the text kept, where its items (read again) still hold it.
void set(QWidget* w, const QVariant& value)
{
    if (auto* d = qobject_cast<QDateEdit*>(w)) return d->setDate(value.toDate());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int at = c->findText(value.toString());
        if (at >= 0)
            c->setCurrentIndex(at);
        else if (c->isEditable())
            c->setEditText(value.toString());
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setChecked(value.toBool());
    static_cast<QLineEdit*>(w)->setText(value.toString());
}
}  // namespace

void keep(const QWidget* window)
{
    Kept k;
    for (const auto& [box, w] : boxesOf(window)) k.choices.append({box, valueOf(w), w->property("Tag")});
    k.listed = window->property("listed").toBool();
    kept().insert(window->objectName(), k);
}

bool restore(QWidget* window, bool* listed)
{
    const auto it = kept().constFind(window->objectName());
    if (it == kept().cend()) return false;
    const Kept k = *it;
    kept().erase(it);
    QHash<QString, QWidget*> boxes;
    for (const auto& [box, w] : boxesOf(window)) boxes.insert(box, w);
    // An option set off leaves its group as it is; the one set on then takes the group.
    for (const Choice& c : k.choices) {
        QWidget* w = boxes.value(c.box);
        if (!w) continue;
        set(w, c.value);
        if (c.tag.isValid()) w->setProperty("Tag", c.tag);
    }
    if (listed) *listed = k.listed;
    return true;
}

void forget()
{
    kept().clear();
}

}  // namespace WindowChoices

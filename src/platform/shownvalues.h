#pragma once
// What an editor showed of a stored record, so that saving it unchanged writes nothing back: a box shows a
// stored value rounded to the display decimals or trimmed, and writing its text would change the record. A
// box counts as changed when its text (or its Tag, which carries an id or key) differs from what was shown
// when the record was loaded; a box never remembered counts as changed.
#include <QHash>
#include <QString>
#include <QVariant>

class QWidget;

class ShownValues {
public:
    // After the load has filled `box` (a QLineEdit or an editable QComboBox); `stored` is the value behind it.
    void remember(const QWidget* box, const QVariant& stored = QVariant());
    void clear() { m_shown.clear(); }
    bool changed(const QWidget* box) const;
    // The stored value while the box is unchanged, otherwise `typed`.
    QVariant value(const QWidget* box, const QVariant& typed) const;

private:
    struct Shown {
        QString text;
        QVariant tag;
        QVariant stored;
    };
    QHash<const QWidget*, Shown> m_shown;
};

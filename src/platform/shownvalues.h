#pragma once
// What an editor showed of a stored record, so that its save writes back only what the clerk changed: a box shows a
// stored value rounded to the display decimals or trimmed, and writing its text would change the record; and another
// workstation may have changed the record since, which writing back what was shown would undo. A box counts as
// changed when its text (a check box's: its state), or its Tag, which carries an id or key, differs from what was
// shown when the record was loaded; a box never remembered counts as changed. A grid of stored rows is remembered
// cell by cell, each row under the text of its key column, so that a row moved to another place keeps its cells.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class FlexGrid;
class QWidget;

class ShownValues {
public:
    // After the load has filled `box` (a QLineEdit, an editable QComboBox or a check box); `stored` is the value
    // behind it.
    void remember(const QWidget* box, const QVariant& stored = QVariant());
    void clear()
    {
        m_shown.clear();
        m_grids.clear();
    }
    bool changed(const QWidget* box) const;
    // The stored value while the box is unchanged, otherwise `typed`.
    QVariant value(const QWidget* box, const QVariant& typed) const;

    // Every data row of `grid` as it now shows them, under its cell of `keyCol` (rows of one key in their order).
    void rememberRows(const FlexGrid* grid, int keyCol);
    // The grid shows values the clerk took as a whole (a factory layout): every cell counts as changed.
    void forgetRows(const FlexGrid* grid) { m_grids.remove(grid); }
    bool cellChanged(const FlexGrid* grid, int row, int col) const;

private:
    struct Shown {
        QString text;
        QVariant tag;
        QVariant stored;
    };
    struct Rows {
        int keyCol = 0;
        QHash<QString, QList<QStringList>> byKey;
    };
    QHash<const QWidget*, Shown> m_shown;
    QHash<const FlexGrid*, Rows> m_grids;
};

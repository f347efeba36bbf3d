#pragma once
// A base-data drop-down list of a document form (warehouse, account, handler): the table's names as items, a
// parallel id list with a last slot 0 for the quick-add item, and the chosen item's id in the box's Tag.
// Choosing the quick-add item opens the table's editor in "NewAdd" mode and fills the list again afresh: nothing is
// chosen then, a record just added neither, so that the clerk picks again; the Tag is 0, or, in the handler list,
// the handler chosen before.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QWidget;

class IdCombo : public QObject {
    Q_OBJECT
public:
    // `addRecords` runs the table's editor in "NewAdd" mode over the window given.
    IdCombo(QComboBox* box, QString table, QString textColumn, QString quickAdd,
            std::function<void(QWidget*)> addRecords);

    // The lists the document forms share, each with its editor behind the quick-add item.
    static IdCombo* warehouses(QComboBox* box);
    static IdCombo* accounts(QComboBox* box);
    static IdCombo* employees(QComboBox* box);
    static IdCombo* inOutTypes(QComboBox* box);

    // An item for "no record" (id 0) before the quick-add item, such as "无账户".
    void setNoneItem(const QString& text) { m_none = text; }
    // Clears the list and fills it from the whole table, then the none and quick-add items; nothing chosen.
    void reload();
    // Chooses the item of a stored id (Tag and text); false when the list has no such item.
    bool chooseId(qint64 id);
    // The same for a stored document's id: where the list has no such item, nothing is chosen, text and Tag empty,
    // so that no other row stands in its place. False only where the id names a row (not 0) that is gone from a list
    // read whole.
    bool chooseStored(qint64 id);
    // Chooses the first item with this text.
    bool chooseText(const QString& text);
    // Chooses the first record of the table marked as the default (sfmr 1); false when there is none listed.
    bool chooseDefault();
    qint64 chosenId() const;

    QComboBox* box() const { return m_box; }
    const std::vector<qint64>& ids() const { return m_ids; }

signals:
    // The editor of the quick-add item has closed and the list was filled again.
    void quickAdded();

private:
    void activated(int index);
    QComboBox* m_box;
    QString m_table, m_text, m_quickAdd, m_none;
    std::function<void(QWidget*)> m_addRecords;
    std::vector<qint64> m_ids;
    bool m_read = true;  // the last reload read the table
};

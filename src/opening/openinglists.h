#pragma once
// The four opening-balance registers: lists of the base-data family over qckb (payables, receivables), qckcb
// (stock) and qcjhb (borrowed and lent goods). What they add to the family: numbers formatted by key, deletes
// that post, and adding, changing and deleting only while the system is in its opening phase.
#include <functional>
#include <vector>

#include "basedata/baselist.h"
#include "posting/steps.h"

class OpeningList : public BaseList {
    Q_OBJECT
public:
    enum Format { Amount, Quantity, Product, LoanType };
    // A cell written from a field other than its own key's, or formatted.
    struct Cell {
        QString key;
        QString field;  // Product: the quantity; the price is `field2`
        Format format;
        QString field2 = QString();
    };
    struct Kind {
        ListKind list;
        std::vector<Cell> cells;
        std::function<BaseEditor*()> editor;
        std::function<PostResult(qint64)> remove;
    };

protected:
    OpeningList(Kind kind, QWidget* parent);
    BaseEditor* newEditor() override;
    QString cellText(const Recordset& rs, const QString& key) const override;
    bool deleteRecord(qint64 id, QString* refusal) override;

private:
    std::vector<Cell> m_cells;
    std::function<BaseEditor*()> m_editor;
    std::function<PostResult(qint64)> m_remove;
};

class frmjbxx_qcxx_qcyfk : public OpeningList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcyfk(QWidget* parent = nullptr);
};

class frmjbxx_qcxx_qcysk : public OpeningList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcysk(QWidget* parent = nullptr);
};

class frmjbxx_qcxx_qckc : public OpeningList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qckc(QWidget* parent = nullptr);
};

class frmjbxx_qcxx_qcjrjc : public OpeningList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcjrjc(QWidget* parent = nullptr);
};

#pragma once
// The stock documents driven as a storekeeper drives them: lists chosen, lines added through the line editor, fees
// entered through the extra-fees dialog; their registers opened as the menu opens them. Two goods in stock in
// warehouse A at a cost that no stock document may move.
#include <QComboBox>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/formregistry.h"
#include "stock/frmjxcgl_bsbyd.h"
#include "stock/frmjxcgl_ckdbd.h"
#include "stock/frmjxcgl_qtcrkd.h"
#include "stock/stockregisters.h"
#include "support/postingfixture.h"

class StockTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A loaded form, shown without a modal loop ("Add", or "Edit" with a stored id).
    frmjxcgl_bsbyd* openLoss(const QString& editbz = QStringLiteral("Add"), qint64 id = 0);
    frmjxcgl_ckdbd* openTransfer(const QString& editbz = QStringLiteral("Add"), qint64 id = 0);
    frmjxcgl_qtcrkd* openInOut(const QString& editbz = QStringLiteral("Add"), qint64 id = 0);
    // A register opened as the menu opens it, loaded.
    template <class T>
    T* openRegister()
    {
        return FormRegistry::show<T>(false);
    }

    static void choose(QComboBox* box, const QString& text);
    // One line through the line editor's type-ahead, at the price typed (the proposed one when empty); the editor
    // closes after it.
    static void addLine(DocForm* f, const QString& goodsTyped, const QString& sl, const QString& dj = QString());
    // Changes the quantity of a grid row through the editor in "Edit".
    static void changeQty(DocForm* f, int row, const QString& sl);
    // A layout saved through the form's layout button with the quantity column moved in front of the goods code.
    static void moveQuantityToFront(DocForm* f);
    // Fee lines entered through the extra-fees dialog and confirmed from the document's fee button.
    struct Fee {
        QString name, kind, amount;
    };
    static void addFees(QPushButton* feeButton, const std::vector<Fee>& fees);
    // The message boxes a click showed.
    static QStringList said(QPushButton* b);
    QStringList rows(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    // A statement that fails the next writes of `op` ("INSERT", "UPDATE", "DELETE") into `table`.
    void failWrites(const QString& table, const QString& op);
    void healWrites(const QString& table);
    // Prints through the preview into a PDF and returns its text; the text a print wrote into a reportset row.
    QString print(QPushButton* b);
    QString text(const QString& form, const QString& obj);

    qint64 m_g1 = 0, m_g2 = 0, m_ckC = 0;
    std::unique_ptr<QDialog> m_form;
    QTemporaryDir m_tmp;
};

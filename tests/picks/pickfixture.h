#pragma once
// Pick dialog tests: a logged-in data folder with a small catalogue, and the dialogs driven through Modal.
#include <QDialog>
#include <functional>
#include <initializer_list>

#include "platform/modal.h"
#include "support/catalogue.h"
#include "support/fixture.h"

class CategoryTree;
class PickDialog;
class QLineEdit;
class QPushButton;

class PickTest : public DataFolderTest {
protected:
    void SetUp() override;

    // Goods: key0001 文具 > key00010001 笔, key00010002 纸; key0002 电器 (a leaf).
    void goodsCatalogue();
    // Suppliers: key0001 华东 > key00010001 上海; key0002 华北. Customers: key0002 零售 (key0001 ships with
    // the walk-in customer).
    void partnerCatalogue();

    // Runs `open` with `script` driving the dialog of class T that it shows.
    template <class T>
    static void drive(std::function<void(T*)> script)
    {
        Modal::push([script](QDialog* d) {
            T* t = qobject_cast<T*>(d);
            ASSERT_TRUE(t) << d->metaObject()->className();
            script(t);
        });
    }
    struct SearchCase {
        const char* field;  // the field list's text
        const char* keyword;
        QStringList found;  // the cells under the column key afterwards
    };
    // Each case searched as Enter in the keyword box does.
    static void expectSearches(PickDialog* d, const QString& key, std::initializer_list<SearchCase> cases);
    // The new-record button refused with the root selected and with the category `branch` selected, which has
    // sub-categories; no editor opens.
    static void expectNewRefused(PickDialog* d, QPushButton* add, const QString& branch, const QString& rootRefusal);
    static void clickNode(CategoryTree* tree, const QString& key);
    static void typeInto(QLineEdit* box, const QString& text);  // keystroke by keystroke
    static void pressEnter(QWidget* w);

    ConnectionPtr m_db;
};

#pragma once
// A data folder with a printing form of the tests' own: its nineteen layout rows made by the shipped template,
// its grid columns in GridSet, and a grid to print.
#include <QVariantMap>
#include <memory>

#include "platform/flexgrid.h"
#include "support/fixture.h"

struct TestColumn {
    QString key;
    QString caption;
    int printWidth = 1000;
    bool printSign = true;
    int alignment = FlexGrid::flexAlignLeftCenter;
    bool visible = true;  // GridSet Visible and Vis
};

class PrintTest : public DataFolderTest {
protected:
    static inline const QString kForm = QStringLiteral("frmtest_cgd");
    static inline const QString kGrid = QStringLiteral("VSFlexGrid1");

    void SetUp() override;
    void TearDown() override;

    // Ships a form's layout as a new database would: the template rows under `form`.
    void addForm(const QString& form, const QString& title, const QString& heads = QStringLiteral("111111"));
    // Sets columns of one layout row (column names as in reportset).
    void setRow(const QString& form, const QString& obj, const QVariantMap& values);
    // Writes the form's layout rows anew in the order of `orderBy` (an ORDER BY over reportset's columns), as the
    // server may come to keep them; their ids, and so the order they were added, stay as they were among them.
    void storeInOrder(const QString& form, const QString& orderBy);
    // GridSet rows of kForm/kGrid: column 0 (row numbers, not printed unless `col0Width`) and the columns.
    void addColumns(const std::vector<TestColumn>& cols, int col0Width = 0);
    // A grid with the columns' captions, keys and alignments and `rows` data rows made by `cell`.
    FlexGrid* makeGrid(const std::vector<TestColumn>& cols, int rows,
                       const std::function<QString(int row, int col)>& cell);
    QString reportsetText(const QString& form, const QString& obj);

    std::unique_ptr<FlexGrid> m_grid;
};

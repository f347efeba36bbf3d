#pragma once
// Driving forms in tests: scripting the next modal dialog, and reading back a grid column or a query's rows.
#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "core/db.h"
#include "platform/modal.h"

class FlexGrid;

namespace TestSupport {
// Drives the next dialog that opens, which must be a T.
template <class T>
void onDialog(std::function<void(T*)> script)
{
    Modal::push([script](QDialog* d) {
        auto* t = qobject_cast<T*>(d);
        ASSERT_TRUE(t) << "opened: " << d->metaObject()->className();
        script(t);
    });
}
// The texts of the grid column whose key is `key` (the last such column) in the data rows, top to bottom.
QStringList column(FlexGrid* g, const QString& key);
// Rows of a query, each as its fields joined with "|" (Null as "<null>").
QStringList rows(Connection& db, const QString& sql, const QVariantList& params = {});
}  // namespace TestSupport

// The command table against the forms the libraries register by name: a command opens a registered form or one
// listed here as not built yet, and every registered form has its command.
#include <gtest/gtest.h>

#include <QSet>

#include "picks/picks.h"
#include "platform/formregistry.h"
#include "registerforms.h"
#include "shell/commands.h"

namespace {
// Forms the menus name whose screens do not exist yet; a library that builds one takes it off this list.
// clang-format off
const QSet<QString> kNotBuiltYet = {
};
// clang-format on

// Registered by name for forms that open them, not for a menu.
const QSet<QString> kOpenedByForms = {Picks::kGoodsPick, Picks::kSupplierPick, Picks::kCustomerPick,
                                      Picks::kPartnerPick};

QSet<QString> commandForms()
{
    QSet<QString> forms;
    for (const Commands::Command& c : Commands::all())
        if (*c.form) forms.insert(QString::fromUtf8(c.form));
    return forms;
}
}  // namespace

TEST(CommandForms, EachCommandOpensARegisteredFormOrOneNotBuiltYet)
{
    RegisterForms();
    for (const Commands::Command& c : Commands::all()) {
        if (!*c.form) continue;
        const QString form = QString::fromUtf8(c.form);
        if (kNotBuiltYet.contains(form)) {
            EXPECT_FALSE(FormRegistry::isRegistered(form)) << c.item << ": built now, so no longer on the list";
        } else {
            EXPECT_TRUE(FormRegistry::isRegistered(form))
                << c.item << " opens " << c.form << ", which is not registered";
        }
    }
    for (const QString& form : kNotBuiltYet) EXPECT_TRUE(commandForms().contains(form)) << form.toStdString();
}

TEST(CommandForms, EachRegisteredFormHasItsCommand)
{
    RegisterForms();
    const QSet<QString> forms = commandForms();
    for (const QString& form : FormRegistry::registered())
        EXPECT_TRUE(forms.contains(form) || kOpenedByForms.contains(form)) << form.toStdString() << " has no command";
}

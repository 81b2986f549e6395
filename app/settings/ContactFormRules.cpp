/*
 * Sorts a submit into alerts, confirmation or sending at once. The address is tested first, and
 * its failure still checks the message, so both alerts can show together.
 */
#include "app/settings/ContactFormRules.h"

#include "app/core/ExtensionMethods.h"

ContactFormRules::Check ContactFormRules::Submit(const std::string& email, const std::string& message) {
    Check c;
    if (!email.empty() && !ExtensionMethods::IsEmailFormat(email)) {
        c.emailAlert = true;
        c.contentAlert = message.empty();
        return c;
    }
    if (message.empty()) {
        c.contentAlert = true;
        return c;
    }
    c.outcome = email.empty() ? Outcome::SendNow : Outcome::ConfirmEmail;
    return c;
}

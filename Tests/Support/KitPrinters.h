#pragma once

// What a failing check shows of the kit's records: each field by its name, or a record the kit
// stores as JSON as its JSON, where GoogleTest would show its bytes. For the programs that link the
// kit (keldora_add_test adds the definitions to them).
#include "KeldoraKit/ChangeSet.h"
#include "KeldoraKit/GoneRecords.h"
#include "KeldoraKit/InvoiceMath.h"
#include "KeldoraKit/Models.h"
#include "KeldoraKit/OfflineStore.h"
#include "KeldoraKit/PaymentPlan.h"
#include "KeldoraKit/TaxSettings.h"

#include <iosfwd>

namespace KeldoraKit {

namespace InvoiceMath {
void PrintTo(const LineItem &item, std::ostream *out);
void PrintTo(const Totals &totals, std::ostream *out);
} // namespace InvoiceMath

void PrintTo(const User &user, std::ostream *out);
void PrintTo(const SignedIn &signedIn, std::ostream *out);
void PrintTo(const MfaRequired &required, std::ostream *out);
void PrintTo(const APIError &error, std::ostream *out);
// Its kinds in order, or "everything".
void PrintTo(const ChangeSet &changes, std::ostream *out);
// Its kind and id ("projects 7").
void PrintTo(const RecordRef &record, std::ostream *out);
void PrintTo(const OfflineStore::QueuedAction &action, std::ostream *out);
void PrintTo(const TaxSettings &settings, std::ostream *out);
void PrintTo(const PlanIssueRule &rule, std::ostream *out);
void PrintTo(const PlanStep &step, std::ostream *out);
void PrintTo(const PaymentPlan &plan, std::ostream *out);
void PrintTo(const Installment &installment, std::ostream *out);

} // namespace KeldoraKit

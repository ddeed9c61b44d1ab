#pragma once

namespace KeldoraServer {

class RpcRegistry;

// "import.run": the rows of a table become contacts, projects or services. Contacts and projects are
// made through their own operations, so each row is checked like one typed in by hand; a row that
// cannot become a record is skipped whole. Automations do not run for imported records. Owners and
// admins only.
void addImportHandlers(RpcRegistry &registry);

} // namespace KeldoraServer

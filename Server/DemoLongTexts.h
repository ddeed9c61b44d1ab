#pragma once

namespace KeldoraServer {

class Database;

// Lengthens the demo data's names and titles of workspaces, contacts, projects, categories and
// stages, the subjects and senders of messages, and the messages of form submissions, far beyond
// what a line of the client has room for, so that a test sees where such text widens a page.
void lengthenDemoTexts(Database &db);

} // namespace KeldoraServer

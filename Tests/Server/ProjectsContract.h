// The projects handlers of the stand-in, driven through the client's generated types: every reply has
// to fit the client's strict decoding. What the projects contract tests share.
#pragma once

#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects.h"

namespace KeldoraTest::ProjectsContractTests {

using namespace KeldoraAPI;
using namespace Operations;

using ProjectPage = ProjectsGet::OutputOk::Body::JsonPayload::ResultPayload;

// Ids of the demo: the studio's first contacts and projects, the linked workspace's first project,
// and the pipeline's first contact and project (a booked wedding with two further people, two
// files and a custom field value).
inline constexpr qint64 annasContact = 1;
inline constexpr qint64 annasProject = 1;
inline constexpr qint64 sophiesContact = 2;
inline constexpr qint64 sophiesProject = 2;
inline constexpr qint64 weddingsProject = 8;
inline constexpr qint64 juliasContact = 10;
inline constexpr qint64 juliasProject = 10;
inline constexpr qint64 studioProjectCount = 53;

class ProjectsContract : public ContractFixture {
protected:
    ProjectPage page(Client &client, qint64 id)
    {
        return run(client.projectsGet(ProjectsGet::Input::Body{{.id = id}})).ok().body.json().result;
    }

    qint64 upload(const QString &email, qint64 project, const std::string &name)
    {
        RawClient raw(*s_server);
        httplib::Client files(s_server->server().host().toStdString(), s_server->server().port());
        files.set_bearer_token_auth(text(raw.signIn(email, *s_server), "accessToken"));
        const httplib::MultipartFormDataItems form{{"file", "Ablauf: 14 Uhr Trauung", name, "text/plain"}};
        const auto reply = object(files.Post("/api/projekte/" + std::to_string(project) + "/files", form));
        return qint64(*reply.constFind(QStringLiteral("id"))->asNumber());
    }
};

} // namespace KeldoraTest::ProjectsContractTests

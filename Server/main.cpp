// keldora-server: a local stand-in of the hosted service. It serves the demo and the tests on a
// loopback address; it is not the hosted service.
#include <httplib.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

std::string optionValue(int argc, char *argv[], const char *flag, const char *environment, const char *fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            return argv[i + 1];
    }
    if (const char *value = std::getenv(environment))
        return value;
    return fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string host = optionValue(argc, argv, "--host", "KELDORA_SERVER_HOST", "127.0.0.1");
    const int port = std::stoi(optionValue(argc, argv, "--port", "KELDORA_SERVER_PORT", "0"));

    httplib::Server server;
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        response.set_content(R"({"error":{"code":"not_found","message":"Nicht gefunden."}})", "application/json");
    });

    const int boundPort = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (boundPort < 0) {
        std::cerr << "keldora-server: cannot listen on " << host << ':' << port << '\n';
        return 1;
    }
    std::cout << "keldora-server listening on http://" << host << ':' << boundPort << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}

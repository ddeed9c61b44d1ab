#pragma once

namespace httplib {
struct Request;
}

namespace KeldoraServer {

// Replies are compressed with gzip where the client accepts it, never with brotli: the HTTP library
// compresses brotli at its slowest quality, which costs about 3 ms for even a tiny reply and seconds
// for one of half a megabyte. Takes every coding naming "br" out of the request's Accept-Encoding,
// as the library picks brotli wherever that header contains those letters.
void leaveOutBrotli(const httplib::Request &request);

} // namespace KeldoraServer

/*
 * Turns the command line into a ServerOptions and supplies the help text. Parse walks the
 * arguments once and fills a local copy: numbers go through Whole, the listening address through
 * HostPort, the key file through ReadKey, and the Redis address waits as text until the loop is
 * over. The first mistake ends the parse with a message in error, and the local copy reaches the
 * caller only when everything was accepted.
 */
#include "server/app/ServerOptions.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace server {
namespace {

// Takes the text only if from_chars uses all of it: "80x" stops before the end, an empty text or a
// leading space or plus gives an error, and so does a number too large for an int. The range
// includes both ends, and out keeps its old value on failure.
bool Whole(const std::string& text, int low, int high, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

bool HostPort(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    host = text.substr(0, colon);
    if (host.empty()) host = "127.0.0.1";
    return Whole(text.substr(colon + 1), 0, 65535, port);
}

// The key file holds 32 to 128 hexadecimal digits (16 to 64 bytes); white space around them is ignored.
bool ReadKey(const std::string& path, std::string& key, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "--secret-key-file: cannot read " + path;
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
    // Two digits make one byte, so an odd count is refused before the loop below, which reads
    // pairs and would otherwise run past the end of the text.
    if (text.size() < 32 || text.size() > 128 || text.size() % 2 != 0) {
        error = "--secret-key-file: the key must be 32 to 128 hexadecimal digits";
        return false;
    }
    // A repeated option replaces the earlier key instead of adding to it.
    key.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int byte = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        // Both tests are needed: "g4" fails at once, but "4g" is read as 4 and shows only in the
        // end pointer, which stops one character short.
        if (ec != std::errc() || end != text.data() + i + 2) {
            error = "--secret-key-file: the key must be 32 to 128 hexadecimal digits";
            return false;
        }
        // The key is kept as raw bytes, so "3f" becomes the single byte 63 and a zero byte may
        // stand anywhere in it: use its size, not a terminating zero.
        key += static_cast<char>(byte);
    }
    return true;
}

}  // namespace

// The defaults here are plain text, not taken from the code: they must be changed together with
// the initial values in the settings structs and the Redis address in Parse.
std::string ServerOptions::HelpText() {
    return "Usage: iceberry-server [options]\n"
           "\n"
           "The game's online leaderboard: plays every round it is sent again, headless, and keeps only the\n"
           "scores it finds itself. All it keeps is in Redis.\n"
           "\n"
           "Options:\n"
           "  --listen HOST:PORT         where to answer (default 127.0.0.1:8080; port 0: any free one)\n"
           "  --redis HOST:PORT          the Redis to keep everything in (default 127.0.0.1:6379)\n"
           "  --redis-cluster H:P,H:P..  a Redis Cluster's nodes instead (the slots are learnt from them)\n"
           "  --threads N                threads answering requests (default 1)\n"
           "  --replay-workers N         worker processes playing rounds again (default: one a processor)\n"
           "  --replay-time-limit MS     the most one replay may take before its worker is stopped (default "
           "5000)\n"
           "  --replay-wait-limit MS     the most a round may wait for a worker (default 20000)\n"
           "  --web-root DIR             serve the browser build's files from DIR\n"
           "  --secret-key-file FILE     key the players' secret hashes with the hex key in FILE\n"
           "  --keep-days N              days a closed day's board stays readable (default 35)\n"
           "  --keep-weeks N             weeks a closed week's board stays readable (default 60)\n"
           "  --rate-window S            seconds of a rate window (default 600)\n"
           "  --rounds-per-player N      rounds a player may send in a window (default 60)\n"
           "  --rounds-per-address N     rounds an address may send in a window (default 600)\n"
           "  --players-per-address N    players an address may make in an hour (default 20)\n"
           "  --trust-proxy IP[,IP]      take the client's address from X-Forwarded-For of these peers\n"
           "  --help, --version\n";
}

// Options may come in any order, and where one that holds a single value is repeated the last one
// counts. The flags are only recorded: parsing goes on after --help, and acting on it is left to
// the caller.
bool ServerOptions::Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
    ServerOptions o;
    std::string redis = "127.0.0.1:6379";
    bool cluster = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Moves the loop's own index on, so the value is not read as an option next. The following
        // argument is taken whatever it looks like, even if it begins with dashes.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Names the option and its range in the error, as in "--threads: expected a whole number
        // from 1 to 256, got '0'"; the target changes only on success.
        auto number = [&](int low, int high, int& target) {
            std::string v;
            if (!value(v)) return false;
            if (!Whole(v, low, high, target)) {
                error = name + ": expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got '" + v + "'";
                return false;
            }
            return true;
        };
        std::string v;
        if (name == "--help") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--replay-worker") {
            // Accepted here though HelpText does not list it.
            o.replayWorker = true;
        } else if (name == "--listen") {
            if (!value(v)) return false;
            if (!HostPort(v, o.http.host, o.http.port)) {
                error = "--listen: expected HOST:PORT, got '" + v + "'";
                return false;
            }
        } else if (name == "--redis" || name == "--redis-cluster") {
            // Both options write the same text and the flag tells how to read it, so the later of
            // the two wins whole.
            if (!value(redis)) return false;
            cluster = name == "--redis-cluster";
        } else if (name == "--threads") {
            if (!number(1, 256, o.http.threads)) return false;
        } else if (name == "--replay-workers") {
            // The range starts at 1, so the 0 that stands for one per processor is had only by
            // leaving the option out.
            if (!number(1, 1024, o.replayWorkers)) return false;
        } else if (name == "--replay-time-limit") {
            if (!number(1, 600000, o.replayLimitMs)) return false;
        } else if (name == "--replay-wait-limit") {
            if (!number(1, 600000, o.replayWaitMs)) return false;
        } else if (name == "--web-root") {
            if (!value(o.api.webRoot)) return false;
        } else if (name == "--secret-key-file") {
            // No message is added here, since value and ReadKey have each set their own.
            if (!value(v) || !ReadKey(v, o.api.secretKey, error)) return false;
        } else if (name == "--keep-days") {
            if (!number(0, 3650, o.api.keepDays)) return false;
        } else if (name == "--keep-weeks") {
            if (!number(0, 520, o.api.keepWeeks)) return false;
        } else if (name == "--rate-window") {
            if (!number(1, 86400, o.api.rateWindow)) return false;
        } else if (name == "--rounds-per-player") {
            if (!number(1, 1000000, o.api.roundsPerPlayer)) return false;
        } else if (name == "--rounds-per-address") {
            if (!number(1, 100000000, o.api.roundsPerAddress)) return false;
        } else if (name == "--players-per-address") {
            if (!number(1, 1000000, o.api.playersPerAddress)) return false;
        } else if (name == "--trust-proxy") {
            if (!value(v)) return false;
            // Empty entries are skipped, and a repeated option adds to the list. HttpSession
            // compares each entry with the peer's address as exact text.
            std::stringstream list(v);
            for (std::string ip; std::getline(list, ip, ',');)
                if (!ip.empty()) o.http.trustedProxies.push_back(ip);
        } else {
            error = "unknown option '" + name + "' (--help lists them)";
            return false;
        }
    }
    // Done after the loop so that the default address takes the same path as a given one; the
    // option's name is then put before the parser's message.
    if (!RedisAddress::Parse(redis, cluster, o.http.redis, error)) {
        error = (cluster ? "--redis-cluster: " : "--redis: ") + error;
        return false;
    }
    // Reached only when nothing failed, so on false the caller's options are as they were.
    out = std::move(o);
    return true;
}

}  // namespace server

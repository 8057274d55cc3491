/*
 * Sends each command to the Redis node that serves its key and follows the cluster's redirects.
 * With a single Redis, Command goes straight to Send. With a cluster, commands are held in
 * `waiting` until LearnSlots has filled `slotOwner`; Deliver then looks up the owner and Send
 * passes the command to that node's connection. A MOVED answer corrects the map and has it learned
 * again, while commands go on using the map at hand.
 */
#include "server/store/RedisRouter.h"

#include <boost/asio/post.hpp>
#include <charconv>
#include <chrono>
#include <set>

#include "server/store/HashSlot.h"

namespace server {
namespace {

constexpr int MaxHops = 3;  // MOVED or ASK followed this often for one command, then it fails

bool ParsePort(std::string_view text, int& port) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be the number: "6379x" stops before its end and is refused.
    return ec == std::errc() && end == text.data() + text.size() && port > 0 && port < 65536;
}

bool SplitHostPort(std::string_view text, std::pair<std::string, int>& out) {
    // The last colon is the divider, so a host with colons of its own stays whole: "::1:6379"
    // gives "::1" and 6379.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    int port = 0;
    if (!ParsePort(text.substr(colon + 1), port)) return false;
    out = {std::string(text.substr(0, colon)), port};
    return true;
}

// "MOVED 3999 127.0.0.1:6381" (or ASK): the slot and the node.
bool ParseRedirect(const std::string& text, int& slot, std::string& node) {
    const size_t first = text.find(' ');
    const size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    if (second == std::string::npos) return false;
    std::string_view number(text.data() + first + 1, second - first - 1);
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), slot);
    if (ec != std::errc() || slot < 0 || slot >= HashSlot::Count) return false;
    node = text.substr(second + 1);
    std::pair<std::string, int> check;
    return SplitHostPort(node, check);
}

}  // namespace

bool RedisAddress::Parse(const std::string& text, bool cluster, RedisAddress& out, std::string& error) {
    RedisAddress read;
    read.cluster = cluster;
    size_t start = 0;
    // The `<=` gives an empty last entry its own pass, so "a:1," is refused, as is an empty text.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::pair<std::string, int> node;
        if (!SplitHostPort(std::string_view(text).substr(start, comma - start), node)) {
            error =
                "expected host:port" + std::string(cluster ? "[,host:port...]" : "") + ", got '" + text + "'";
            return false;
        }
        read.nodes.push_back(node);
        start = comma + 1;
        if (comma == text.size()) break;
    }
    if (!cluster && read.nodes.size() != 1) {
        error = "one Redis address, host:port (a cluster's nodes go to --redis-cluster)";
        return false;
    }
    out = std::move(read);
    return true;
}

RedisRouter::RedisRouter(boost::asio::io_context& context, RedisAddress where, LatencyProbe latency)
    : io(context), address(std::move(where)), probe(std::move(latency)) {}

RedisRouter::~RedisRouter() {
    // Closing runs the callbacks of unanswered commands, and those use the router's members, so it
    // is done while the members still exist.
    for (auto& [node, connection] : connections) connection->Close();
    std::vector<Waiting> held;
    held.swap(waiting);
    for (Waiting& w : held) w.done(RedisReply::Error("the server is stopping"));
}

// Keeps one connection for each "host:port" and makes it on first use; it isn't opened until its
// first command.
std::shared_ptr<RedisConnection> RedisRouter::Node(const std::string& node) {
    auto& connection = connections[node];
    if (!connection) {
        std::pair<std::string, int> hostPort;
        SplitHostPort(node, hostPort);
        connection = std::make_shared<RedisConnection>(io, hostPort.first, hostPort.second);
    }
    return connection;
}

void RedisRouter::Command(const std::string& key, std::vector<std::string> args, Callback done) {
    if (!address.cluster) {
        const auto& [host, port] = address.nodes.front();
        Send(host + ":" + std::to_string(port), std::move(args), std::move(done), 0, false);
        return;
    }
    if (!slotsKnown) {
        waiting.push_back({key, std::move(args), std::move(done)});
        // Only the first held command starts the learning; later ones join the queue.
        if (!learning) LearnSlots(0);
        return;
    }
    Deliver(key, std::move(args), std::move(done), 0);
}

void RedisRouter::Deliver(const std::string& key, std::vector<std::string> args, Callback done, int hops) {
    // Reached only once a map has been learned, so there is an entry for every slot; an empty one
    // means no node claimed it.
    const std::string& owner = slotOwner[static_cast<size_t>(HashSlot::Of(key))];
    if (owner.empty()) {
        boost::asio::post(io, [done = std::move(done)] {
            done(RedisReply::Error("no Redis Cluster node serves the key's slot"));
        });
        return;
    }
    Send(owner, std::move(args), std::move(done), hops, false);
}

void RedisRouter::Send(const std::string& node, std::vector<std::string> args, Callback done, int hops,
                       bool asking) {
    auto connection = Node(node);
    // ASKING holds for just the next command on the connection. Both are queued here one after the
    // other, so nothing comes between them.
    if (asking) connection->Command({"ASKING"}, [](const RedisReply&) {});
    const auto sent = std::chrono::steady_clock::now();
    // The command travels on with its answer when it must go to another node.
    auto command = std::make_shared<std::vector<std::string>>(std::move(args));
    connection->Command(
        *command, [this, command, done = std::move(done), hops, sent](const RedisReply& reply) {
            // Each hop is reported by itself. The flag is true only for errors worded by
            // RedisConnection, which begin with "redis "; an error sent by the node counts as an
            // answer.
            if (probe)
                probe(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count(),
                      reply.isError() && reply.text.rfind("redis ", 0) == 0);
            const bool moved = reply.isError() && reply.text.rfind("MOVED ", 0) == 0;
            const bool ask = reply.isError() && reply.text.rfind("ASK ", 0) == 0;
            int slot = 0;
            std::string target;
            // Redirects are followed at hops 0, 1 and 2, so a command is sent at most four times;
            // a redirect after that goes to the caller as an error.
            if ((moved || ask) && hops < MaxHops && ParseRedirect(reply.text, slot, target)) {
                // ASK concerns this command alone while a slot is being moved, so the map is
                // changed for MOVED only.
                if (moved) {
                    slotOwner[static_cast<size_t>(slot)] = target;
                    if (!learning) LearnSlots(0);  // the map changed: learn all of it again
                }
                Send(target, std::move(*command), std::move(done), hops + 1, ask);
                return;
            }
            done(reply);
        });
}

// CLUSTER SLOTS: [[first, last, [host, port, id], replicas...], ...].
void RedisRouter::LearnSlots(size_t seed) {
    // `seed` is the index of the configured node to ask; each failure moves on to the next. When
    // none is left, the held commands fail, but a map learned earlier stays in use.
    if (seed >= address.nodes.size()) {
        learning = false;
        std::vector<Waiting> failed;
        // The queue is emptied before the callbacks run, since one of them may call Command and
        // add to `waiting`.
        failed.swap(waiting);
        for (Waiting& w : failed) w.done(RedisReply::Error("no Redis Cluster node gave its slot map"));
        return;
    }
    learning = true;
    const auto& [host, port] = address.nodes[seed];
    Node(host + ":" + std::to_string(port))
        ->Command({"CLUSTER", "SLOTS"}, [this, seed, seedHost = host](const RedisReply& reply) {
            // An error, a lost connection and an empty map are treated alike: the next node is
            // asked.
            if (reply.type != RedisReply::Type::Array || reply.elements.empty()) {
                LearnSlots(seed + 1);
                return;
            }
            std::vector<std::string> owners(HashSlot::Count);
            for (const RedisReply& range : reply.elements) {
                if (range.elements.size() < 3 || range.elements[2].elements.size() < 2) continue;
                const RedisReply& master = range.elements[2];
                // A node may leave out its host, meaning the one it was reached at, so the host
                // just asked stands in.
                std::string nodeHost = master.elements[0].text.empty() ? seedHost : master.elements[0].text;
                const std::string node = nodeHost + ":" + std::to_string(master.elements[1].integer);
                // Both ends belong to the range: 0 to 5460 covers 5461 slots. The bounds keep
                // numbers from the reply inside the table.
                for (long long s = range.elements[0].integer;
                     s <= range.elements[1].integer && s < HashSlot::Count; ++s)
                    if (s >= 0) owners[static_cast<size_t>(s)] = node;
            }
            // The map is replaced as a whole, so a slot missing from this answer loses its earlier
            // owner.
            slotOwner.swap(owners);
            // The flags are set before the held commands go out, so a Command made from now on is
            // delivered directly and not queued again.
            slotsKnown = true;
            learning = false;
            std::vector<Waiting> held;
            held.swap(waiting);
            for (Waiting& w : held) Deliver(w.key, std::move(w.args), std::move(w.done), 0);
        });
}

// Asks the nodes that own slots once the map is known, and the configured addresses before that or
// without a cluster.
void RedisRouter::Ping(std::function<void(bool, std::string)> done) {
    // A set, because many slots share one owner and each node should be asked once.
    std::set<std::string> nodes;
    if (address.cluster && slotsKnown) {
        for (const std::string& owner : slotOwner)
            if (!owner.empty()) nodes.insert(owner);
    } else {
        for (const auto& [host, port] : address.nodes) nodes.insert(host + ":" + std::to_string(port));
    }
    struct Tally {
        size_t left;
        bool ok = true;
        std::string why;
        std::function<void(bool, std::string)> done;
    };
    // The count is complete before the first PING goes out; the callbacks share it, and the last
    // answer calls `done`.
    auto tally = std::make_shared<Tally>(Tally{nodes.size(), true, {}, std::move(done)});
    for (const std::string& node : nodes) {
        Node(node)->Command({"PING"}, [tally, node](const RedisReply& reply) {
            // Only the first error is kept as the reason; later ones still count as answers.
            if (reply.isError() && tally->ok) {
                tally->ok = false;
                tally->why = reply.text;
            }
            if (--tally->left == 0) tally->done(tally->ok, tally->why);
        });
    }
}

}  // namespace server

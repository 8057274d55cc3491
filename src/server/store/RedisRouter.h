#pragma once
#include <boost/asio/io_context.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/store/RedisConnection.h"

namespace server {

// Where the server's Redis is: one node, or the nodes of a Redis Cluster to learn the slots from.
struct RedisAddress {
    std::vector<std::pair<std::string, int>> nodes;  // host, port
    bool cluster = false;
    // "host:port", or "host:port,host:port,..." of a cluster's nodes; false with the reason.
    static bool Parse(const std::string& text, bool cluster, RedisAddress& out, std::string& error);
};

// Sends each command to the node that holds its key: the one node, or on a Cluster the owner of the key's
// slot, from the slot map learnt with CLUSTER SLOTS (asked of the nodes given, in turn, and asked again
// when a node answers MOVED; ASK is followed once with ASKING). A command's keys must share one slot
// (the store's keys carry a hash tag per player and per board and period). One io_context's thread.
class RedisRouter {
  public:
    using Callback = RedisConnection::Callback;
    // Told the time from sending to answer of every command, for the metrics.
    using LatencyProbe = std::function<void(double seconds, bool failed)>;

    RedisRouter(boost::asio::io_context& io, RedisAddress address, LatencyProbe probe = {});
    // Closes every connection while the io_context still lives: what waits for an answer is told now.
    ~RedisRouter();
    RedisRouter(const RedisRouter&) = delete;
    RedisRouter& operator=(const RedisRouter&) = delete;

    // `key` names the slot; it must be one of the command's keys.
    void Command(const std::string& key, std::vector<std::string> args, Callback done);
    // Every node answers PING (a cluster: every node of the slot map).
    void Ping(std::function<void(bool ok, std::string why)> done);

  private:
    struct Waiting {
        std::string key;
        std::vector<std::string> args;
        Callback done;
    };
    std::shared_ptr<RedisConnection> Node(const std::string& address);
    void Send(const std::string& node, std::vector<std::string> args, Callback done, int hops, bool asking);
    void LearnSlots(size_t seed);
    void Deliver(const std::string& key, std::vector<std::string> args, Callback done, int hops);

    boost::asio::io_context& io;
    RedisAddress address;
    LatencyProbe probe;
    std::map<std::string, std::shared_ptr<RedisConnection>> connections;
    std::vector<std::string> slotOwner;  // a cluster's, node "host:port" by slot
    bool learning = false;
    bool slotsKnown = false;
    std::vector<Waiting> waiting;  // commands held while the slot map is learnt
};

}  // namespace server

#pragma once
#include <boost/asio/io_context.hpp>

#include "server/store/RedisRouter.h"
#include "server/store/ScoreStore.h"

namespace server {

// One of the server's threads: its own event loop, its own connections to Redis and the store on them.
// A request is served on one shard from its first byte to its answer, so nothing here is shared.
struct Shard {
    Shard(RedisAddress address, RedisRouter::LatencyProbe probe)
        : redis(io, std::move(address), std::move(probe)), store(redis) {}
    boost::asio::io_context io{1};
    RedisRouter redis;
    ScoreStore store;
};

}  // namespace server

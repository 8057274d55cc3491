// The server on a Redis Cluster of three nodes of the test's own: the same keys, spread over the nodes
// by their hash tags (a player's, a board's), and the same answers as on one node.
#include <gtest/gtest.h>

#include <thread>

#include "server/support/ScoreServerFixture.h"

using namespace testsupport;
using nlohmann::json;

// Three Redis nodes are started and joined with redis-cli, and only once the cluster reports
// itself ready does the server start with their addresses. Six players then register over HTTP and
// send one round each, and the boards are read back. The nodes are declared before the server, so
// they outlive it even when an assertion returns early.
TEST(ScoreServerCluster, TheSameRoundsAndBoardsOnAClusterOfThree) {
    TempFolder folder;
    std::vector<std::unique_ptr<RedisProcess>> nodes;
    std::vector<std::string> create{"redis-cli", "--cluster", "create"};
    std::string list;
    for (int i = 0; i < 3; ++i) {
        const std::string dir = folder.path() + "/node" + std::to_string(i);
        std::filesystem::create_directories(dir);
        // A cluster node rewrites its own nodes.conf, so each needs a directory to itself.
        nodes.push_back(std::make_unique<RedisProcess>(
            dir,
            std::vector<std::string>{"--cluster-enabled", "yes", "--cluster-config-file",
                                     dir + "/nodes.conf"},
            RedisProcess::ClusterPort()));
        ASSERT_TRUE(nodes.back()->Start());
        create.push_back(nodes.back()->address());
        list += (i ? "," : "") + nodes.back()->address();
    }
    // Answers redis-cli's confirmation prompt, which nobody is there to type at.
    create.push_back("--cluster-yes");
    ChildProcess cli;
    ASSERT_TRUE(cli.Start(create, folder.File("cluster-create.log")));
    ASSERT_EQ(cli.Wait(std::chrono::seconds(30)), 0) << cli.Output();
    // Polls for about 10 seconds at most (200 waits of 50 ms); the assertion after it tells ready
    // from timed out.
    for (int wait = 0;
         wait < 200 && nodes[0]->Command({"CLUSTER", "INFO"}).find("cluster_state:ok") == std::string::npos;
         ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(nodes[0]->Command({"CLUSTER", "INFO"}).find("cluster_state:ok"), std::string::npos);

    ServerProcess server(folder.File("server.log"), {"--redis-cluster", list});
    ASSERT_TRUE(server.Start());
    std::vector<Player> players;
    for (int i = 0; i < 6; ++i) {
        json j = Json(Http("POST", server.Url("/v1/players"), "{}"));
        players.push_back({j.value("player", ""), j.value("secret", "")});
        // A reply without a player field gives an empty id, and fails here.
        ASSERT_EQ(players.back().id.size(), 24u) << j;
    }
    std::int64_t best = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        // Wraps when there are fewer rounds than players: with four, player 4 sends round 0 again.
        const RoundRecord& round = Rounds()[i % Rounds().size()];
        HttpAnswer a = Http("POST", server.Url("/v1/rounds"), RoundBody(players[i], Numbered(round, 1)));
        ASSERT_EQ(a.status, 200) << a.body;
        best = std::max(best, round.score);
    }
    json top = Json(Http("GET", server.Url("/v1/boards/week/top?n=100")));
    EXPECT_EQ(top["players"], 6) << top;
    EXPECT_EQ(top["entries"][0]["score"], best);
    json around = Json(Http("GET", server.Url("/v1/boards/today/around/" + players[0].id + "?n=3")));
    // A missing rank reads as null too, so it also fails.
    EXPECT_NE(around["rank"], nullptr) << around;
    EXPECT_EQ(Json(Http("GET", server.Url("/health")))["status"], "ok");
    // The keys went to more than one node.
    int holding = 0;
    // DBSIZE counts only the asked node's keys.
    for (auto& node : nodes) holding += node->Command({"DBSIZE"}) != "0" ? 1 : 0;
    EXPECT_GE(holding, 2);
    EXPECT_EQ(server.Stop(), 0) << server.Output();
}

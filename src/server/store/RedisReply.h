#pragma once
#include <string>
#include <vector>

namespace server {

// A Redis reply, copied out of hiredis's: a string (bulk or status), a whole number, an array, nil, or an
// error (its text in `text`). A command that never got an answer (the connection failed) comes back as
// an error too.
struct RedisReply {
    enum class Type { String, Integer, Array, Nil, Error };
    Type type = Type::Nil;
    long long integer = 0;
    std::string text;
    std::vector<RedisReply> elements;

    bool isError() const { return type == Type::Error; }
    bool isNil() const { return type == Type::Nil; }
    static RedisReply Error(std::string why) {
        RedisReply r;
        r.type = Type::Error;
        r.text = std::move(why);
        return r;
    }
};

}  // namespace server

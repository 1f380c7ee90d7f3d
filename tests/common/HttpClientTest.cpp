// The HTTP client against the loopback HTTP server, with the real libcurl.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/HttpClient/XHttpClient.h"
#include "common/LogTestSupport.h"
#include "netsupport/ChildProcess.h"

using net::HttpClient;
using net::HttpRequest;
using net::HttpResponse;
using netsupport::pumpUntil;

namespace {

struct Result {
    std::string tag;
    bool succeeded;
    int code;
    std::string error;
    std::string body;
    bool onPollingThread;
    bool insideUpdate;
};

int g_destroyed = 0;

struct CountedRequest : HttpRequest {
    ~CountedRequest() override { ++g_destroyed; }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_destroyed = 0;
        root = testsupport::freshDir("www");
        ASSERT_TRUE(server.start(root));
        mainThread = std::this_thread::get_id();
    }

    void writeFile(const std::string& name, const std::string& data) const
    {
        std::ofstream(root + "/" + name, std::ios::binary) << data;
    }

    HttpRequest* request(HttpRequest::RequestType type, const std::string& path, const char* tag = "t")
    {
        HttpRequest* r = new CountedRequest;
        r->setRequestType(type);
        r->setUrl(server.url(path).c_str());
        r->setTag(tag);
        r->responseEvent += net::HttpResponseCallback(this, &HttpClientTest::onResponse);
        return r;
    }

public:
    void onResponse(HttpClient*, HttpResponse* response)
    {
        std::vector<char>* data = response->getResponseData();
        results.push_back({response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                           response->getErrorBuffer(), std::string(data->begin(), data->end()),
                           std::this_thread::get_id() == mainThread, insideUpdate});
    }
    void onFinal(HttpClient*, HttpResponse*) { ++finalCalls; }

protected:
    void poll(HttpClient& client)
    {
        insideUpdate = true;
        client.update();
        insideUpdate = false;
    }
    bool pumpResults(HttpClient& client, size_t n)
    {
        return pumpUntil([&] { poll(client); }, [&] { return results.size() >= n; });
    }

    std::string root;
    netsupport::HttpServer server;
    std::vector<Result> results;
    std::thread::id mainThread;
    bool insideUpdate = false;
    int finalCalls = 0;
};

TEST_F(HttpClientTest, GetDeliversTheBodyOnThePollingThreadFromUpdateOnly)
{
    writeFile("a.txt", "hello world");
    HttpClient client;
    client.update();  // nothing finished: returns at once
    client.send(request(HttpRequest::kHttpGet, "/files/a.txt", "first"));
    client.send(request(HttpRequest::kHttpGet, "/files/a.txt", "second"));
    ASSERT_TRUE(pumpResults(client, 1));
    // One response per update.
    EXPECT_EQ(results.size(), 1u);
    ASSERT_TRUE(pumpResults(client, 2));
    for (const Result& r : results) {
        EXPECT_TRUE(r.succeeded);
        EXPECT_EQ(r.code, 200);
        EXPECT_EQ(r.body, "hello world");
        EXPECT_TRUE(r.onPollingThread);
        EXPECT_TRUE(r.insideUpdate);
    }
    EXPECT_EQ(results[0].tag, "first");
    EXPECT_EQ(results[1].tag, "second");
    EXPECT_EQ(g_destroyed, 2);  // each request deleted with its delivered response
}

TEST_F(HttpClientTest, PostSendsTheRequestData)
{
    HttpClient client;
    HttpRequest* r = request(HttpRequest::kHttpPost, "/echo");
    std::string body("a=1&b=\0two", 10);
    r->setRequestData(body.data(), body.size());
    client.send(r);
    client.send(request(HttpRequest::kHttpPost, "/echo", "empty"));
    ASSERT_TRUE(pumpResults(client, 2));
    EXPECT_TRUE(results[0].succeeded);
    EXPECT_EQ(results[0].body, body);
    EXPECT_TRUE(results[1].succeeded);
    EXPECT_EQ(results[1].body, "");
}

TEST_F(HttpClientTest, RedirectIsFollowedForGetOnly)
{
    writeFile("b.txt", "target");
    HttpClient client;
    client.send(request(HttpRequest::kHttpGet, "/redirect?to=/files/b.txt", "get"));
    client.send(request(HttpRequest::kHttpPost, "/redirect?to=/echo", "post"));
    ASSERT_TRUE(pumpResults(client, 2));
    EXPECT_TRUE(results[0].succeeded);
    EXPECT_EQ(results[0].code, 200);
    EXPECT_EQ(results[0].body, "target");
    EXPECT_FALSE(results[1].succeeded);
    EXPECT_EQ(results[1].code, 301);
}

TEST_F(HttpClientTest, RedirectLoopEndsAsAFailedTransfer)
{
    HttpClient client;
    client.send(request(HttpRequest::kHttpGet, "/loop", "loop"));
    ASSERT_TRUE(pumpResults(client, 1));
    EXPECT_FALSE(results[0].succeeded);
    EXPECT_EQ(results[0].code, 302);
    EXPECT_FALSE(results[0].error.empty());
    size_t asked = 0;
    for (const std::string& l : testsupport::splitLines(server.requestLog()))
        asked += l.rfind("GET /loop ", 0) == 0;
    EXPECT_GE(asked, 2u);
    EXPECT_LE(asked, 11u);  // the first request and at most ten redirects
}

TEST_F(HttpClientTest, FailuresAreDeliveredAsFailedResponses)
{
    writeFile("c.bin", std::string(200000, 'c'));
    HttpClient client;
    client.send(request(HttpRequest::kHttpGet, "/status/404", "status"));
    client.send(request(HttpRequest::kHttpGet, "/drop/c.bin?after=1000", "dropped"));
    HttpRequest* refused = new CountedRequest;
    refused->setRequestType(HttpRequest::kHttpGet);
    refused->setUrl("http://127.0.0.1:1/nothing");
    refused->setTag("refused");
    refused->responseEvent += net::HttpResponseCallback(this, &HttpClientTest::onResponse);
    client.send(refused);
    ASSERT_TRUE(pumpResults(client, 3));

    EXPECT_FALSE(results[0].succeeded);
    EXPECT_EQ(results[0].code, 404);
    EXPECT_EQ(results[0].error, "");  // only the status was wrong

    EXPECT_FALSE(results[1].succeeded);  // the connection closed after 1000 of 200000 bytes
    EXPECT_EQ(results[1].code, 200);
    EXPECT_NE(results[1].error, "");
    EXPECT_LT(results[1].body.size(), 200000u);

    EXPECT_FALSE(results[2].succeeded);
    EXPECT_EQ(results[2].code, -1);
    EXPECT_NE(results[2].error, "");
}

TEST_F(HttpClientTest, ReadTimeOutEndsAStalledTransfer)
{
    HttpClient client;
    client.setTimeoutForConnect(5);
    client.setTimeoutForRead(1);
    client.send(request(HttpRequest::kHttpGet, "/stall?ms=20000"));
    ASSERT_TRUE(pumpResults(client, 1));
    EXPECT_FALSE(results[0].succeeded);
    EXPECT_EQ(results[0].code, -1);
    EXPECT_NE(results[0].error.find("imed out"), std::string::npos) << results[0].error;
}

TEST_F(HttpClientTest, WhichEventRunsAtDelivery)
{
    writeFile("d.txt", "d");
    HttpClient client;
    HttpRequest* both = request(HttpRequest::kHttpGet, "/files/d.txt", "both");
    both->finalResponseEvent += net::HttpResponseCallback(this, &HttpClientTest::onFinal);
    HttpRequest* finalOnly = new CountedRequest;
    finalOnly->setRequestType(HttpRequest::kHttpGet);
    finalOnly->setUrl(server.url("/files/d.txt").c_str());
    finalOnly->finalResponseEvent += net::HttpResponseCallback(this, &HttpClientTest::onFinal);
    HttpRequest* none = new CountedRequest;
    none->setRequestType(HttpRequest::kHttpGet);
    none->setUrl(server.url("/files/d.txt").c_str());
    client.send(both);
    client.send(finalOnly);
    client.send(none);
    ASSERT_TRUE(pumpUntil([&] { poll(client); }, [&] { return g_destroyed == 3; }));
    EXPECT_EQ(results.size(), 1u);  // only the response event of "both"
    EXPECT_EQ(finalCalls, 1);       // the final event of the request without a response event
    EXPECT_FALSE(client.isWorking());
}

TEST_F(HttpClientTest, IsWorkingUntilTheResponseIsDelivered)
{
    HttpClient client;
    EXPECT_FALSE(client.isWorking());
    client.send(request(HttpRequest::kHttpGet, "/stall?ms=200"));
    // A loop on isWorking and update gets its response, also while the
    // only request is in transfer.
    ASSERT_TRUE(pumpUntil([&] { poll(client); }, [&] { return !client.isWorking(); }));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsQueuedRequestsWithoutCallbacks)
{
    {
        HttpClient client;
        client.send(request(HttpRequest::kHttpGet, "/stall?ms=300", "in transfer"));
        client.send(request(HttpRequest::kHttpGet, "/files/none", "queued 1"));
        client.send(request(HttpRequest::kHttpGet, "/files/none", "queued 2"));
        // Wait until the first one is in transfer.
        ASSERT_TRUE(pumpUntil([] {}, [&] { return server.requestLog().find("GET /stall") != std::string::npos; }));
    }
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(g_destroyed, 3);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsAStalledTransferWithinItsProgressCalls)
{
    // The server answers after a minute, past both time-outs' defaults: the
    // destructor stops the transfer instead of waiting for it.
    const auto begin = std::chrono::steady_clock::now();
    {
        HttpClient client;
        client.send(request(HttpRequest::kHttpGet, "/stall?ms=60000", "stalled"));
        ASSERT_TRUE(pumpUntil([] {}, [&] { return server.requestLog().find("GET /stall") != std::string::npos; }));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Libcurl calls the progress function about once a second while nothing comes.
    EXPECT_LT(seconds, 10.0) << "the destructor waited for the stalled transfer";
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(HttpClientTest, UrlFileSize)
{
    writeFile("e.bin", std::string(12345, 'e'));
    EXPECT_EQ(HttpClient::getURLFileSize(server.url("/files/e.bin").c_str()), 12345);
    EXPECT_EQ(HttpClient::getURLFileSize(server.url("/files/missing").c_str()), -1);
    EXPECT_EQ(HttpClient::getURLFileSize("http://127.0.0.1:1/none"), -1);
}

}  // namespace

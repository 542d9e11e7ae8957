/*
 * Makes requests and responses through the engine's creation helpers; a response is tied to its
 * request in init.
 */
#include "engine/network/HttpRequest.h"

#include "engine/network/HttpResponse.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    return createDefault<HttpRequest>();
}

HttpResponse* HttpResponse::create(HttpRequest* request) {
    return createWith<HttpResponse>([&](HttpResponse* r) { return r->init(request); });
}

} // namespace engine

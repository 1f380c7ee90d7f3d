#include "CustomerCenter/CustomerCenter.h"

CustomerCenter* CustomerCenter::instance()
{
    static CustomerCenter object;
    return &object;
}

void CustomerCenter::close()
{
    // TODO: filled in with the customer-service page.
}

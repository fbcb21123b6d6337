#include "columns/ColumnsState.h"
#include "columns/forms/VoteSetup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::columns::ColumnsState state;
    tallix::columns::VoteSetup setup(state);
    setup.show();
    return app.exec();
}

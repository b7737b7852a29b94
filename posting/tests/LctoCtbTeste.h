// Fixture of the journal-entry register tests: the accounting test database with company 1
// configured for 2026, a small chart, two histories, a batch, scripted dialogs, and the
// register created by name as other subsystems do.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/framework/NDialogos_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <memory>
#include <utility>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace LctoTeste {

inline QDate D(int a, int m, int d) { return QDate(a, m, d); }

using Pares = std::initializer_list<std::pair<const char*, QString>>;

// The first column of the first row of a query (a count).
int Contar(const QString& sql, const QVariantList& params = {});

// While alive, the database refuses `operacao` ("insert", "update", "delete") on the rows of `tabela`
// with this CHAVELCTOCTB (any row when 0), as a constraint of another module would.
class FalhaInjetada
{
public:
    FalhaInjetada(const char* tabela, const char* operacao, qint64 chave = 0);
    ~FalhaInjetada();
    FalhaInjetada(const FalhaInjetada&) = delete;
    FalhaInjetada& operator=(const FalhaInjetada&) = delete;

private:
    QString m_tabela;
};

class LctoCtbFixture : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A register as a headless poster makes it (import mode) or as the entry screen does.
    TVornDMLctoCtb* Importador(bool automatico = false);
    TVornDMLctoCtb* Tela(bool insercao = true);
    // Appends a row with these texts (as typed) and posts it; the change log is applied.
    void Lancar(TVornDMLctoCtb* dm, Pares pares, bool aplicar = true);
    // The texts of a valid entry, with some replaced.
    static std::vector<std::pair<QString, QString>> Valido(Pares trocas = {});
    void Preencher(TVornDMLctoCtb* dm, const std::vector<std::pair<QString, QString>>& pares);
    // Whether applying the register's changes failed (errors counted or raised).
    static bool AplicacaoFalha(TVornDMLctoCtb* dm);
    // Runs `f` and answers the message of the EnField or Exception it raised ("" when none).
    static QString Recusa(const std::function<void()>& f, QString* campo = nullptr);

    void IFRS(const QDate& opcao);
    // Cost centres 10 and 20 for company 1; account 3 split 60/40 (its group "1" apportioned).
    void RateioGerencial();
    void StatusExercicio(const QDate& ini, const QDate& fim, int situacao);
    // The bank-statement tables of the reconciliation library (absent from this database).
    void TabelasConciliacao();

    TnDialogosRoteirizados& Dialogos() { return *m_dialogos; }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    std::vector<std::unique_ptr<TnDM>> m_dms;
};

} // namespace LctoTeste

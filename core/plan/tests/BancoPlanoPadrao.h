// Test database of the standard plan registers: the accounting services' database with the
// plan classes registered, the field functions, company 1 selected and scripted dialogs that
// fail on any unexpected question.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <memory>
#include <utility>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace PlanoPadraoTeste {

class BancoPlanoPadrao : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A headless register of that class, opened.
    template<class T> std::unique_ptr<T> Abrir(const QString& classe)
    {
        std::unique_ptr<T> dm(Nutilform::CriarDMNovo<T>(classe));
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // The same with a screen on an interactive connection: questions go to the script.
    template<class T> std::unique_ptr<T> AbrirComTela(const QString& classe)
    {
        Nutilsessao::SetConexaoInterativa(true);
        std::unique_ptr<T> dm(Nutilform::CriarDMNovo<T>(classe));
        dm->SetModoTela(true);
        dm->CriarForm();
        dm->Abrir();
        return dm;
    }
    // The message of the exception `f` throws ("" when none), and the field of a field error.
    template<class F> QString Erro(F&& f, QString* campo = nullptr)
    {
        return ProdutoTeste::ErroDe(std::forward<F>(f), campo);
    }
    // The same for a run of a process: the parameter of a parameter error.
    template<class F> QString ErroParam(F&& f, QString* parametro = nullptr)
    {
        try {
            f();
        } catch (const EnParam& e) {
            if (parametro)
                *parametro = e.Parametro();
            return e.Message();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }
    QVariant Valor(const QString& sql, const QVariantList& params = {});
    // "a,b;c,d": the rows of a query, columns joined by "," and rows by ";".
    QString Linhas(const QString& sql, const QVariantList& params = {});
    // PESSOA row.
    void Pessoa(int codigo, int tipoInscr, const QString& inscr);
    // GRUPESSOA row.
    void Grupo(int codigo, qint64 cliIni, qint64 cliFim, qint64 forIni, qint64 forFim);
    void Conta(int empresa, qint64 conta, int tipo, const QString& classif);
    // Makes every `evento` ("INSERT", "UPDATE", "DELETE") on `tabela` for company `empresa` fail,
    // until SemFalha drops it; one such trigger at a time.
    void Falhar(const QString& tabela, int empresa, const QString& evento = QStringLiteral("INSERT"));
    void SemFalha(const QString& tabela);
    // One row of `tabela` with only its required columns: `dono` in `colunaDono`, `valor` in the
    // others (a date of March `valor` in dates, 1 as nature and origin, 10 + `valor` as bank
    // account).
    void LinhaMinima(const QString& tabela, const QString& colunaDono, int dono, int valor);

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_dialogosAnteriores;
};

} // namespace PlanoPadraoTeste

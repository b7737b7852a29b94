// Cost-centre lookup of managerial entries.
#include "costcentre/VornDCCentroCustoLctoGer_U.h"

#include "costcentre/VornDCCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"

namespace {
const QStringList kNumericos{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB"),
                             QStringLiteral("CODIGOCENTROCUSTO"), QStringLiteral("TIPOCENTROCUSTO")};
const QStringList kTextos{QStringLiteral("CLASSIFCENTROCUSTO"), QStringLiteral("DESCRCENTROCUSTO"),
                          QStringLiteral("APELIDOCENTROCUSTO")};
} // namespace

TVornDCCentroCustoLctoGer::TVornDCCentroCustoLctoGer()
{
    Descricao.tabela = QStringLiteral("CENTROCUSTO");
    Descricao.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOCENTROCUSTO");
    Descricao.ordem = QString();
    Descricao.caption = QStringLiteral("Centro de Custos");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // opened empty: rows come from FetchRegistros only
    Descricao.select = TVornDCCentroCusto::SelectLookup().replace(
                           QStringLiteral(" from CENTROCUSTO t_t"),
                           QStringLiteral(", cast(0 as bigint) as CONTACTB from CENTROCUSTO t_t"))
        + QStringLiteral(" where 1 = 0");
    Descricao.campos = TVornDCCentroCusto::CamposLookup();
    Descricao.campos.push_back(TnCampoCadastro("CONTACTB", ftLargeint, 0, "Conta").Oculto().NaoGravar());
    Menus = {{QStringLiteral("01 Cadastros\\07 Centro de Custos\\00 Consultas"), QStringLiteral("Centro de Custos"), 1,
              -1, false, false, false}};
}

void TVornDCCentroCustoLctoGer::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TVornDCCentroCusto::ConfigurarExibicao(ds);
}

int TVornDCCentroCustoLctoGer::FetchRegistros(const QString& filtro, int pular, int quantidade)
{
    if (filtro.trimmed().isEmpty()) {
        if (nClientDataSet->Active())
            nClientDataSet->EmptyDataSet();
        return 0;
    }
    int empresa = 0;
    qint64 conta = 0;
    QList<VornCentroCusto::TnIgualdade> outros;
    for (const VornCentroCusto::TnIgualdade& p : VornCentroCusto::LerFiltroIgualdades(filtro, kNumericos, kTextos)) {
        if (p.campo == QLatin1String("CONTACTB"))
            conta = p.valor.toLongLong();
        else {
            if (p.campo == QLatin1String("CODIGOEMPRESA"))
                empresa = int(p.valor.toLongLong());
            outros << p;
        }
    }
    return Listar(empresa, conta, outros, pular, quantidade);
}

int TVornDCCentroCustoLctoGer::Listar(int empresa, qint64 conta, const QList<VornCentroCusto::TnIgualdade>& outros,
                                      int pular, int quantidade)
{
    if (!nClientDataSet->Active())
        Abrir();
    TnClientDataSet* ds = nClientDataSet.get();
    ds->SetIndexFieldNames(QString());
    ds->EmptyDataSet();
    if (empresa <= 0)
        return 0;
    QVariantMap params{{QStringLiteral("pEmpresa"), empresa}};
    QStringList condicoes{QStringLiteral("t_t.CODIGOEMPRESA = :pEmpresa")};
    int i = 0;
    for (const VornCentroCusto::TnIgualdade& p : outros) {
        if (p.campo == QLatin1String("CODIGOEMPRESA"))
            continue;
        if (!kNumericos.contains(p.campo) && !kTextos.contains(p.campo))
            throw Exception(Format(WoconstsCentroCusto::FiltroInvalido(), {p.campo}));
        Nutildb::ValidarIdentificador(p.campo);
        const QString nome = QStringLiteral("pF%1").arg(i++);
        condicoes << QStringLiteral("t_t.") + p.campo + QStringLiteral(" = :") + nome;
        params.insert(nome, p.valor);
    }
    const QString permitidos = VornCentroCusto::ProcurarConta(empresa, conta, QStringLiteral("t_t"), params);
    if (!permitidos.isEmpty())
        condicoes << permitidos;
    const QString sql = TVornDCCentroCusto::SelectLookup() + QStringLiteral(" where ")
        + condicoes.join(QStringLiteral(" and ")) + QStringLiteral(" order by t_t.CODIGOEMPRESA, t_t.CODIGOCENTROCUSTO");
    auto cursor = ConexaoHost().ExecuteQuery(sql, params);
    const bool log = ds->LogChanges();
    ds->SetLogChanges(false);
    int lidas = 0, listadas = 0;
    try {
        while (cursor->Next()) {
            if (lidas++ < pular)
                continue;
            if (quantidade > 0 && listadas >= quantidade)
                break;
            ds->Append();
            // columns in the order of the lookup's SELECT
            int coluna = 0;
            for (const char* c : {"CODIGOEMPRESA", "CODIGOCENTROCUSTO", "TIPOCENTROCUSTO", "CLASSIFCENTROCUSTO",
                                  "DESCRCENTROCUSTO"})
                ds->FieldByName(QString::fromLatin1(c))->SetValue(cursor->Value(coluna++));
            ds->FieldByName(QStringLiteral("CONTACTB"))->SetValue(conta);
            ds->Post();
            ++listadas;
        }
    } catch (...) {
        if (ds->State() == dsInsert)
            ds->Cancel();
        ds->SetLogChanges(log);
        throw;
    }
    ds->SetLogChanges(log);
    ds->SetIndexFieldNames(QStringLiteral("DESCRCENTROCUSTO;CODIGOCENTROCUSTO"));
    ds->First();
    return listadas;
}

// Receiving of the small-business product's cash movements as journal entries.
#include "core/processing/VornDPWZTReceberLctoCtb_U.h"

#include "core/processing/VornDPWZTEnviarHistPlaEspec_U.h"
#include "posting/NDMContabilizaContabil_U.h"

#include "host/classificacao/NFormatarMascara_U.h"
#include "host/classificacao/Nutilinscricao_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NControlePessoa_U.h"
#include "host/product/Nutilwzt_U.h"

#include <QDateTime>
#include <algorithm>

namespace {

const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kDataFinal = QStringLiteral("pDataFinal");
const QString kModalidade = QStringLiteral("pConsiderarModalidade");

QString Digitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

qint64 Conta(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

} // namespace

const QString& TVornDPWZTReceberLctoCtb::CodigoOrigem()
{
    static const QString codigo = QStringLiteral("PE");
    return codigo;
}

TVornDPWZTReceberLctoCtb::TVornDPWZTReceberLctoCtb()
{
    CaptionProcesso = QStringLiteral("Importar Lançamentos Contábeis (Integração via Banco)");
    Menu.categoria = QStringLiteral("150 Arquivos\\100 Orvane\\200 -Pequenas Empresas");
    Menu.caption = QStringLiteral("Importar Lançamentos Contábeis (Integração via Banco)");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao().Requerido(),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao(),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(kDataFinal, QStringLiteral("Data Final"), T::Data).Requerido(),
        TnDefParam(kModalidade, QStringLiteral("Considerar Inscrição Federal"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe se deseja considerar a modalidade da conta.")),
    });
    SetMsgTreeExibir(true);
}

void TVornDPWZTReceberLctoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    Nutilform::TnBarraInformacao* info = form->CriarBarraInformacao(
        QStringLiteral("fraInformacao"),
        QStringLiteral("A importação dos lançamentos contábeis utiliza a conta contábil informada na transação financeira, "
                       "para utilizar a reserva de clientes/fornecedores, é necessário efetuar a manutenção no campo "
                       "modalidade no plano de contas do Pequenas Empresas."));
    info->SetLayout(QStringLiteral("align"), QStringLiteral("top"));
    info->SetLayout(QStringLiteral("height"), 35);
    info->SetLayout(QStringLiteral("wordWrap"), true);
    TnDMPowerParam::DepoisConfigurar(form);
}

// ---- the run

void TVornDPWZTReceberLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    FConsiderarModalidade = npqPowerParam.Param(kModalidade).GetAsString().trimmed() == QLatin1String("1");
    FDataInicial = npqPowerParam.Param(kDataInicial).GetAsDate();
    FDataFinal = npqPowerParam.Param(kDataFinal).GetAsDate();
    if (!FDataInicial.isValid())
        throw EnParam(kDataInicial, QStringLiteral("Data Inicial inválida!"));
    if (!FDataFinal.isValid() || FDataFinal < FDataInicial)
        throw EnParam(kDataFinal, QStringLiteral("Data Final inválida!"));
    FUsaMesmaContaMatFil =
        Nutildb::PegarValorCampo(QStringLiteral("OPCAOSISTEMA"), QStringLiteral("USAMESMACONTACTBMATFIL"), QString())
            .toString()
            .trimmed()
        == QLatin1String("1");
    TnFraProgresso* prog = CriarProgresso(this);
    const auto estabs = TVornDPWZTEnviarHistPlaEspec::Estabelecimentos(npqPowerParam.Param(kEmpresa).GetAsString().trimmed(),
                                                                       npqPowerParam.Param(kEstab).GetAsString().trimmed());
    prog->SetProgressoTotal(estabs.size());
    for (const auto& e : estabs) {
        const QString titulo = QStringLiteral("Empresa: ") + e.InscrFederal;
        prog->IncProgressoTotal(titulo);
        ANoPai = MsgTree(ntmSucesso, titulo);
        const int n = ReceberLancamentos(e.CodigoEmpresa, e.CodigoEstab, e.InscrFederal);
        MsgTree(ntmSucesso, QStringLiteral("Foram recebidos %1 registros.").arg(n), ANoPai);
    }
}

void TVornDPWZTReceberLctoCtb::Erro(const QString& texto)
{
    MsgTree(ntmErro, texto, ANoPai);
}

// The establishment's movements: read from its product database, then checked, completed and
// posted in one transaction; anything refused leaves the establishment as it was.
int TVornDPWZTReceberLctoCtb::ReceberLancamentos(int empresa, int estab, const QString& inscricao)
{
    TnGerenteWZT gerente;
    gerente.Limpar();
    gerente.SetCodigoEmpresa(empresa);
    gerente.SetCodigoEstab(estab);
    gerente.SetINSCRFEDERAL(inscricao);
    TnDMConexao& produto = gerente.Conn();
    QList<TMapFlds> linhas = LerMovimentos(produto, empresa, estab);
    LerPessoasProduto(produto);
    LstPessoaInserida.clear();

    TnDMConexao& con = ConexaoHost();
    GuardaTransacao transacao(con);
    try {
        LerCadastrosEmpresa(empresa);
        linhas = ValidarLancamentos(std::move(linhas));
        const int n = Postar(linhas, empresa);
        transacao.Commit();
        ExibirPessoasInseridas();
        return n;
    } catch (const Exception& e) {
        transacao.RollBack();
        Erro(QStringLiteral("Nenhum lançamento do estabelecimento foi gravado: ") + e.Message());
        GetMsgTreeLista()->SetarIconErro(ANoPai);
        return 0;
    }
}

QList<TVornDPWZTReceberLctoCtb::TMapFlds> TVornDPWZTReceberLctoCtb::LerMovimentos(TnDMConexao& produto, int empresa,
                                                                                  int estab)
{
    // the movements of this establishment only: several of them may share one product database
    const QString sql = QStringLiteral(
        "select L.CD_CAIXA, L.DT_CAIXA, L.NR_TIPO_MOVIMENTO, "
        "coalesce(P.CD_CONTA_CTB_CONTABILIDADE, L.CD_CONTA_CTB) as CONTA, L.CD_HISTORICO, L.DS_HISTORICO, "
        "L.VL_LANCAMENTO, L.CD_TRANSACAO, L.NR_CPFCNPJ, L.CD_LANCAMENTO_CR, L.CD_LANCAMENTO_CP, P.CD_MODALIDADE_CONTA "
        "from TBL_FINANCEIRO_TRANSACAO_CAIXA L "
        "join TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA P on L.CD_CONTA_CTB = P.CD_CONTA "
        "join TBL_EMPRESAS TE on L.CD_EMPRESA = TE.CD_EMPRESA "
        "where L.DT_CAIXA between :pDataInicial and :pDataFinal and L.X_REGISTRO_EXCLUIDO = 0 "
        "and TE.CD_EMPRESA_INTEGRACAO_CONTABIL = :pEmpresa and TE.CD_FILIAL_INTEGRACAO_CONTABIL = :pEstab "
        "order by L.CD_CAIXA");
    QList<TMapFlds> linhas;
    auto c = produto.ExecuteQuery(sql, QVariantMap{{QStringLiteral("pDataInicial"), FDataInicial},
                                                   {QStringLiteral("pDataFinal"), FDataFinal},
                                                   {QStringLiteral("pEmpresa"), empresa},
                                                   {QStringLiteral("pEstab"), estab}});
    while (c->Next()) {
        TMapFlds l;
        l.CODIGOEMPRESA = empresa;
        l.CODIGOESTAB = estab;
        const QVariant data = c->Value(QStringLiteral("DT_CAIXA"));
        l.DATALCTOCTB = data.typeId() == QMetaType::QDate ? data.toDate()
                                                          : QDate::fromString(data.toString().left(10), Qt::ISODate);
        l.CHAVEORIGEM = c->Value(QStringLiteral("CD_CAIXA")).toString();
        const qint64 conta = Conta(c->Value(QStringLiteral("CONTA")));
        const int tipo = c->Value(QStringLiteral("NR_TIPO_MOVIMENTO")).toInt();
        l.CONTACTBDEB = tipo == 1 ? conta : 0;
        l.CONTACTBCRED = tipo == -1 ? conta : 0;
        l.CODIGOHISTCTB = c->Value(QStringLiteral("CD_HISTORICO"));
        l.COMPLHIST = c->Value(QStringLiteral("DS_HISTORICO")).toString();
        l.VALORLCTOCTB = Decimal::FromVariant(c->Value(QStringLiteral("VL_LANCAMENTO")));
        l.TRANSCTB = c->Value(QStringLiteral("CD_TRANSACAO")).toLongLong();
        l.INSCRFEDERAL = c->Value(QStringLiteral("NR_CPFCNPJ")).toString().trimmed();
        l.TIPOCLIFOR = !c->Value(QStringLiteral("CD_LANCAMENTO_CR")).isNull()   ? 1
                       : !c->Value(QStringLiteral("CD_LANCAMENTO_CP")).isNull() ? 2
                                                                               : 0;
        l.CD_MODALIDADE_CONTA = c->Value(QStringLiteral("CD_MODALIDADE_CONTA")).toInt();
        linhas << l;
    }
    return linhas;
}

void TVornDPWZTReceberLctoCtb::LerPessoasProduto(TnDMConexao& produto)
{
    curPessoaPE.clear();
    auto c = produto.ExecuteQuery(QStringLiteral(
        "select P.NOMEPESSOA, P.TIPOINSCR, P.INSCRFEDERAL, P.SUFRAMA, P.SEQUENCIA, P.LOGRADPESSOA, P.ENDERECOPESSOA, "
        "P.NUMENDERPESSOA, P.COMPLENDERPESSOA, P.BAIRROENDERPESSOA, P.SIGLAESTADO, P.IBGE, P.CEPENDERPESSOA, "
        "P.DDDFONE, P.NUMEROFONE, P.PRODUTRURAL, P.INSCRPROD, P.INSCRESTAD, P.INSCRMUNIC, P.CODIGOATIVFEDERAL, "
        "P.EMAIL, P.PAGINAINTERNET, P.FORMADUPLICATAPARCELA "
        "from PESSOA P left join TBL_ENDERECO_CIDADES C on P.IBGE = C.CD_RAIS"));
    const QStringList nomes = c->FieldNames();
    while (c->Next()) {
        QVariantMap p;
        const QVariantList valores = c->Row();
        for (int i = 0; i < valores.size(); ++i)
            p.insert(nomes[i].toUpper(), valores[i]);
        curPessoaPE.insert(Digitos(p.value(QStringLiteral("INSCRFEDERAL")).toString()), p);
    }
}

// The chart, descriptions, reservation settings and reservations of the company.
void TVornDPWZTReceberLctoCtb::LerCadastrosEmpresa(int empresa)
{
    TnDMConexao& con = ConexaoHost();
    const QVariantMap pe{{QStringLiteral("pCodigoEmpresa"), empresa}};
    FCurPlanoEspec.clear();
    auto plano = con.ExecuteQuery(
        QStringLiteral("select CONTACTB,  CLASSIFCONTA   from PLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa order by CONTACTB"), pe);
    while (plano->Next())
        FCurPlanoEspec.insert(plano->Value(0).toLongLong(), plano->Value(1).toString().trimmed());
    FHistoricos.clear();
    auto hist = con.ExecuteQuery(QStringLiteral("select CODIGOHISTCTB from HISTORICOCTB"));
    while (hist->Next())
        FHistoricos.insert(hist->Value(0).toInt());

    FCurCfgContaCliFor = {};
    auto cfg = con.ExecuteQuery(
        QStringLiteral("select G.USAGRUPESSOAPADRAO, C.CODIGOGRUPESSOA, C.CLASSIFCLIENTE, C.CLASSIFFORNEC, "
                       "P.INTCONTACLIINI, P.INTCONTACLIFIM, P.INTCONTAFORINI, P.INTCONTAFORFIM, "
                       "(select coalesce(max(R.CONTACTBCLI), 0) from GRUPESSOACONTACTB R where R.CODIGOGRUPESSOA = C.CODIGOGRUPESSOA) as MAXCLI, "
                       "(select coalesce(max(R.CONTACTBFOR), 0) from GRUPESSOACONTACTB R where R.CODIGOGRUPESSOA = C.CODIGOGRUPESSOA) as MAXFOR "
                       "from CFGPLANOESPEC C left join CFGEMPRESAGEM G on G.CODIGOEMPRESA = C.CODIGOEMPRESA "
                       "left join GRUPESSOA P on P.CODIGOGRUPESSOA = C.CODIGOGRUPESSOA "
                       "where C.CODIGOEMPRESA = :pCodigoEmpresa"),
        pe);
    if (cfg->Next()) {
        TnCfgContaCliFor& f = FCurCfgContaCliFor;
        f.classifCliente = cfg->Value(QStringLiteral("CLASSIFCLIENTE")).toString().trimmed();
        f.classifFornec = cfg->Value(QStringLiteral("CLASSIFFORNEC")).toString().trimmed();
        if (cfg->Value(QStringLiteral("USAGRUPESSOAPADRAO")).toInt() != 0 && cfg->Value(QStringLiteral("CODIGOGRUPESSOA")).toInt() != 0) {
            f.grupo = cfg->Value(QStringLiteral("CODIGOGRUPESSOA")).toInt();
            f.cliIni = Conta(cfg->Value(QStringLiteral("INTCONTACLIINI")));
            f.cliFim = Conta(cfg->Value(QStringLiteral("INTCONTACLIFIM")));
            f.forIni = Conta(cfg->Value(QStringLiteral("INTCONTAFORINI")));
            f.forFim = Conta(cfg->Value(QStringLiteral("INTCONTAFORFIM")));
            f.maxCli = Conta(cfg->Value(QStringLiteral("MAXCLI")));
            f.maxFor = Conta(cfg->Value(QStringLiteral("MAXFOR")));
        }
    }
    FCurGruPessoaContaCtb.clear();
    auto res = con.ExecuteQuery(QStringLiteral("select CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB "
                                               "where CODIGOGRUPESSOA = :pGrupo order by CODIGOPESSOA"),
                                QVariantMap{{QStringLiteral("pGrupo"), FCurCfgContaCliFor.grupo}});
    while (res->Next())
        FCurGruPessoaContaCtb.insert(res->Value(0).toInt(), {Conta(res->Value(1)), Conta(res->Value(2))});
}

bool TVornDPWZTReceberLctoCtb::HistoricoExiste(const QVariant& codigo) const
{
    return !codigo.isNull() && FHistoricos.contains(codigo.toInt());
}

// ---- checks and completion of the rows

QList<TVornDPWZTReceberLctoCtb::TMapFlds> TVornDPWZTReceberLctoCtb::ValidarLancamentos(QList<TMapFlds> linhas)
{
    QList<TMapFlds> validas;
    const QString semHistorico = QStringLiteral("Histórico %1 não cadastrado.");
    for (TMapFlds& l : linhas) {
        if (l.INSCRFEDERAL.isEmpty()) {
            bool ok = true;
            for (qint64 conta : {l.CONTACTBDEB, l.CONTACTBCRED})
                if (ok && conta != 0 && !ContaNoPlano(conta)) {
                    Erro(QStringLiteral("Inscrição Federal não informada e conta contábil %1 não cadastrada.").arg(conta));
                    ok = false;
                }
            if (ok && !HistoricoExiste(l.CODIGOHISTCTB)) {
                Erro(semHistorico.arg(l.CODIGOHISTCTB.toString()));
                ok = false;
            }
            if (ok)
                validas << l;
            continue;
        }
        const int tipo = Nutil::TipoInscrFederal(l.INSCRFEDERAL);
        if (tipo != Nutil::nifCPF && tipo != Nutil::nifCNPJ) {
            Erro(QStringLiteral("Inscrição Federal %1 não é um CPF nem um CNPJ válido; o movimento %2 não foi importado.")
                     .arg(l.INSCRFEDERAL, l.CHAVEORIGEM));
            continue;
        }
        const QString inscricao = Nutil::FormatarInscrFederal(l.INSCRFEDERAL, tipo);
        IncluirPessoa(inscricao, tipo);
        qint64 conta = 0;
        bool temReserva = FCurGruPessoaContaCtb.contains(FCodigoPessoa);
        if (!temReserva) {
            try {
                temReserva = IncluirReservaConta(l.CODIGOEMPRESA, inscricao, tipo + 1);
            } catch (const Exception& e) {
                Erro(QStringLiteral("Inscrição Federal ") + inscricao + QStringLiteral(" problema ao cadastrar reserva: ")
                     + e.Message());
            }
        }
        if (temReserva && l.TIPOCLIFOR != 0) {
            conta = l.TIPOCLIFOR == 1 ? PegarContaCliente(l) : PegarContaFornecedor(l);
            if (conta != 0 && !ContaNoPlano(conta)) {
                try {
                    IncluirContaCtb(l.CODIGOEMPRESA, conta, l.TIPOCLIFOR);
                } catch (const Exception& e) {
                    Erro(QStringLiteral("Inscrição Federal ") + inscricao + QStringLiteral(" com código \"")
                         + QString::number(conta) + QStringLiteral("\" problema ao cadastrar a conta contábil: ")
                         + e.Message());
                    conta = 0;
                }
            }
        }
        if (conta == 0)
            continue;
        if (!HistoricoExiste(l.CODIGOHISTCTB)) {
            Erro(semHistorico.arg(l.CODIGOHISTCTB.toString()));
            continue;
        }
        (l.CONTACTBDEB != 0 ? l.CONTACTBDEB : l.CONTACTBCRED) = conta;
        validas << l;
    }
    return validas;
}

void TVornDPWZTReceberLctoCtb::IncluirPessoa(const QString& inscricao, int tipo)
{
    if (const int codigo = TnControlePessoa::EncontrarPessoaPorInscrFed(inscricao); codigo != 0) {
        FCodigoPessoa = codigo;
        FNomePessoa = TnControlePessoa::PegarPessoar(codigo).NomePessoa();
        return;
    }
    const QVariantMap pe = curPessoaPE.value(Digitos(inscricao));
    const auto v = [&](const char* campo) { return pe.value(QString::fromLatin1(campo)); };
    const auto naoVazio = [&](const char* campo) { return !v(campo).toString().trimmed().isEmpty(); };
    TnPessoaRecord r;
    TnControlePessoa::SetarValoresPadroesRecord(r);
    TnControleMunicipio::TnMunicipio municipio;
    if (!v("IBGE").isNull() && municipio.EncontrarMunicipioCodigoRais(v("IBGE").toInt())) {
        r.Set(QStringLiteral("SIGLAESTADO"), municipio.GetValorCampo(QStringLiteral("SIGLAESTADO")));
        r.Set(QStringLiteral("CODIGOMUNIC"), municipio.GetValorCampo(QStringLiteral("CODIGOMUNIC")));
    }
    QString nome = v("NOMEPESSOA").toString().trimmed();
    if (nome.isEmpty())
        nome = inscricao;   // a movement's inscription the product has no person for
    r.Set(QStringLiteral("NOMEPESSOA"), nome);
    r.Set(QStringLiteral("TIPOINSCR"), tipo + 1);
    r.Set(QStringLiteral("INSCRFEDERAL"), inscricao);
    for (const char* campo : {"SUFRAMA", "SEQUENCIA", "LOGRADPESSOA", "ENDERECOPESSOA", "NUMENDERPESSOA", "COMPLENDERPESSOA",
                              "BAIRROENDERPESSOA"})
        r.Set(QString::fromLatin1(campo), v(campo));
    if (naoVazio("SIGLAESTADO"))
        r.Set(QStringLiteral("SIGLAESTADO"), v("SIGLAESTADO").toString().trimmed());
    if (naoVazio("CEPENDERPESSOA"))
        r.Set(QStringLiteral("CEPENDERPESSOA"), FormatarCEP(v("CEPENDERPESSOA").toString()));
    for (const char* campo : {"DDDFONE", "NUMEROFONE"})
        if (naoVazio(campo))
            r.Set(QString::fromLatin1(campo), v(campo));
    r.Set(QStringLiteral("PRODUTRURAL"), naoVazio("PRODUTRURAL") ? v("PRODUTRURAL") : QVariant(QStringLiteral("0")));
    r.Set(QStringLiteral("INSCRPROD"), v("INSCRPROD"));
    if (naoVazio("INSCRESTAD"))
        r.Set(QStringLiteral("INSCRESTAD"),
              FormatarInscrEstadual(v("INSCRESTAD").toString(), r.valores.value(QStringLiteral("SIGLAESTADO")).toString()));
    for (const char* campo : {"INSCRMUNIC", "CODIGOATIVFEDERAL", "EMAIL", "PAGINAINTERNET"})
        r.Set(QString::fromLatin1(campo), v(campo));
    r.Set(QStringLiteral("ORIGEMDADO"), 3);
    if (naoVazio("FORMADUPLICATAPARCELA"))
        r.Set(QStringLiteral("FORMADUPLICATAPARCELA"), v("FORMADUPLICATAPARCELA"));
    FCodigoPessoa = TnControlePessoa::AlterarInserirPessoa(r);
    FNomePessoa = nome;
    LstPessoaInserida.append({inscricao, nome});
}

QString TVornDPWZTReceberLctoCtb::FormatarCEP(const QString& cep)
{
    const QString d = Digitos(cep).rightJustified(8, u'0');
    return d.left(2) + u'.' + d.mid(2, 3) + u'-' + d.mid(5);
}

QString TVornDPWZTReceberLctoCtb::FormatarInscrEstadual(const QString& inscricao, const QString& uf)
{
    auto it = curInscrEstad.constFind(uf);
    if (it == curInscrEstad.constEnd())
        it = curInscrEstad.insert(uf, Nutildb::PegarValorCampo(QStringLiteral("ESTADO"), QStringLiteral("MASCINSCRESTAD"),
                                                               QStringLiteral("SIGLAESTADO = :pUF"),
                                                               {{QStringLiteral("pUF"), uf}})
                                          .toString()
                                          .trimmed());
    return Nutil::FormatarConteudoMascara(Digitos(inscricao), *it, 25);
}

// The person's customer and supplier accounts: those of a branch of the same CNPJ root (or the
// same CPF) when head office and branches share accounts, else the next numbers of the group.
bool TVornDPWZTReceberLctoCtb::IncluirReservaConta(int empresa, const QString& inscricao, int tipo)
{
    TnCfgContaCliFor& cfg = FCurCfgContaCliFor;
    TnDMConexao& con = ConexaoHost();
    TnReserva reserva;
    if (FUsaMesmaContaMatFil && (tipo == 1 || tipo == 2)) {
        const QString condicao = tipo == 2 ? QStringLiteral("P.INSCRFEDERAL like :pInscr") : QStringLiteral("P.INSCRFEDERAL = :pInscr");
        auto c = con.ExecuteQuery(QStringLiteral("select R.CONTACTBCLI, R.CONTACTBFOR from GRUPESSOACONTACTB R "
                                                 "join PESSOA P on P.CODIGOPESSOA = R.CODIGOPESSOA "
                                                 "where R.CODIGOGRUPESSOA = :pGrupo and ")
                                      + condicao + QStringLiteral(" order by P.INSCRFEDERAL"),
                                  QVariantMap{{QStringLiteral("pGrupo"), cfg.grupo},
                                              {QStringLiteral("pInscr"), tipo == 2 ? inscricao.left(10) + u'%' : inscricao}});
        while (c->Next() && (reserva.cli == 0 || reserva.forn == 0)) {
            reserva.cli = Conta(c->Value(0));
            reserva.forn = Conta(c->Value(1));
            if (reserva.cli == 0 || reserva.forn == 0)
                reserva = {};
        }
    }
    const bool nova = reserva.cli == 0 || reserva.forn == 0;
    if (nova) {
        reserva = {cfg.maxCli + 1, cfg.maxFor + 1};
        const auto estouro = [&](const QString& inicio, qint64 valor, qint64 ini, qint64 fim) {
            return inicio + QStringLiteral(" ") + QString::number(cfg.grupo)
                   + QStringLiteral(", estourou, e o cadastro na tabela GRUPESSOACONTACTB será Cancelado !\r\n"
                                    "Atenção: Verificar o Cadastro GRUPESSOA !\r\nPróximo Valor: \"")
                   + QString::number(valor) + QStringLiteral("\" Intervalo: \"") + QString::number(ini)
                   + QStringLiteral(" - ") + QString::number(fim) + u'"';
        };
        if (reserva.cli < cfg.cliIni || reserva.cli > cfg.cliFim)
            throw Exception(estouro(QStringLiteral("Os intervalos de numeração de Contas Contábeis para Cliente do Grupo Pessoa:"),
                                    reserva.cli, cfg.cliIni, cfg.cliFim));
        if (reserva.forn < cfg.forIni || reserva.forn > cfg.forFim)
            throw Exception(estouro(QStringLiteral("Os intervalos de numeração de contas Contábeis para Fornecedores do Grupo Pessoa:"),
                                    reserva.forn, cfg.forIni, cfg.forFim));
    }
    con.ExecuteDirect(QStringLiteral("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) "
                                     "values (:pGrupo, :pPessoa, :pCli, :pFor)"),
                      QVariantMap{{QStringLiteral("pGrupo"), cfg.grupo},
                                  {QStringLiteral("pPessoa"), FCodigoPessoa},
                                  {QStringLiteral("pCli"), reserva.cli},
                                  {QStringLiteral("pFor"), reserva.forn}});
    if (nova) {
        cfg.maxCli = reserva.cli;
        cfg.maxFor = reserva.forn;
    }
    FCurGruPessoaContaCtb.insert(FCodigoPessoa, reserva);
    Q_UNUSED(empresa);
    return true;
}

qint64 TVornDPWZTReceberLctoCtb::PegarContaCliente(const TMapFlds& l) const
{
    const qint64 reservada = FCurGruPessoaContaCtb.value(FCodigoPessoa).cli;
    if (FConsiderarModalidade && (l.CD_MODALIDADE_CONTA == 6 || l.CD_MODALIDADE_CONTA == 7))
        return reservada;
    if (l.CONTACTBCRED != 0 && ContaNoPlano(l.CONTACTBCRED)
        && FCurPlanoEspec.value(l.CONTACTBCRED) != FCurCfgContaCliFor.classifCliente)
        return l.CONTACTBCRED;
    return reservada;
}

qint64 TVornDPWZTReceberLctoCtb::PegarContaFornecedor(const TMapFlds& l) const
{
    const qint64 reservada = FCurGruPessoaContaCtb.value(FCodigoPessoa).forn;
    if (FConsiderarModalidade && (l.CD_MODALIDADE_CONTA == 6 || l.CD_MODALIDADE_CONTA == 7))
        return reservada;
    if (l.CONTACTBDEB != 0 && ContaNoPlano(l.CONTACTBDEB)
        && FCurPlanoEspec.value(l.CONTACTBDEB) != FCurCfgContaCliFor.classifFornec)
        return l.CONTACTBDEB;
    return reservada;
}

void TVornDPWZTReceberLctoCtb::IncluirContaCtb(int empresa, qint64 conta, int tipoCliFor)
{
    const bool cliente = tipoCliFor == 1;
    const QString classif = cliente ? FCurCfgContaCliFor.classifCliente : FCurCfgContaCliFor.classifFornec;
    const int natureza = cliente ? 1 : -1;
    ConexaoHost().ExecuteDirect(
        QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, DESCRCONTA, TIPOCONTACALC, EMITIRBALANCO, "
                       "CTRLSALDO, TIPOCOTACAO, COTACAO, CONTAIMOB, TIPOENCARGO, TAXAENCARGO, LIMITEENCARGO, APELIDOCONTA, "
                       "DATAHORACADAST, CODIGOUSUARIO, CLASSIFCONTA, NATURSALDO, NATURIMOB, TIPOCONTROLECONTABIL, "
                       "AJUSTEVALORPRESENTE, AJUSTEPATRIMONIAL, IMPAIRMENT) values (:pEmpresa, :pConta, 2, :pDescr, 1, 2, 3, "
                       "1, 1, '0', 1, 0, 0, :pApelido, :pAgora, :pUsuario, :pClassif, :pNatureza, :pNatureza, 'LN', '0', "
                       "'0', '0')"),
        QVariantMap{{QStringLiteral("pEmpresa"), empresa},
                    {QStringLiteral("pConta"), conta},
                    {QStringLiteral("pDescr"), FNomePessoa.trimmed().left(50)},
                    {QStringLiteral("pApelido"), MontarApelidoConta(FNomePessoa)},
                    {QStringLiteral("pAgora"), QDateTime::currentDateTime()},
                    {QStringLiteral("pUsuario"), Nutilsessao::CodigoUsuario()},
                    {QStringLiteral("pClassif"), classif},
                    {QStringLiteral("pNatureza"), natureza}});
    FCurPlanoEspec.insert(conta, classif);
}

QString TVornDPWZTReceberLctoCtb::MontarApelidoConta(const QString& nome)
{
    QString r;
    QString palavra;
    for (QChar c : nome + u' ') {
        if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u';') {
            if (!palavra.isEmpty() && palavra[0].isLetterOrNumber())
                r += palavra[0];
            palavra.clear();
        } else {
            palavra += c;
        }
    }
    return r.toUpper().left(10);
}

void TVornDPWZTReceberLctoCtb::ExibirPessoasInseridas()
{
    if (LstPessoaInserida.isEmpty())
        return;
    std::sort(LstPessoaInserida.begin(), LstPessoaInserida.end(), [](const TnPessoaInserida& a, const TnPessoaInserida& b) {
        return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    });
    const TnNoMensagem no =
        MsgTree(ntmSucesso, QString::number(LstPessoaInserida.size()) + QStringLiteral(" Nova(s) Pessoa(s) Incluídas(s)"), ANoPai);
    for (const TnPessoaInserida& p : std::as_const(LstPessoaInserida))
        MsgTree(ntmSucesso, p.inscricao + QStringLiteral(" - ") + p.nome, no);
}

// ---- posting

// The movements received before under the same origin key give way to the new ones; the posting
// service checks each entry and numbers the transactions.
int TVornDPWZTReceberLctoCtb::Postar(const QList<TMapFlds>& linhas, int empresa)
{
    if (linhas.isEmpty())
        return 0;
    TnDMConexao& con = ConexaoHost();
    for (const TMapFlds& l : linhas)
        con.ExecuteDirect(QStringLiteral("delete from LCTOCTB where CODIGOEMPRESA = :pEmpresa and CODIGOORIGLCTOCTB = :pOrigem "
                                         "and CHAVEORIGEM = :pChave"),
                          QVariantMap{{QStringLiteral("pEmpresa"), empresa},
                                      {QStringLiteral("pOrigem"), CodigoOrigem()},
                                      {QStringLiteral("pChave"), l.CHAVEORIGEM}});
    TnDMContabilizaContabil dm;
    dm.SetMsgExibir(true);
    dm.SetMsgTreeLista(GetMsgTreeLista());
    dm.SetMsgItem(ANoPai);
    dm.SetProgresso(Progresso());
    TnClientDataSet& cds = dm.cdsLctoCtb;
    qint64 provisoria = 0;
    for (const TMapFlds& l : linhas) {
        cds.Append();
        const auto campo = [&](const char* nome) { return cds.FieldByName(QString::fromLatin1(nome)); };
        campo("CodigoEmpresa")->SetAsInteger(l.CODIGOEMPRESA);
        campo("ChaveLctoCtb")->SetAsLargeInt(++provisoria);
        campo("CodigoEstab")->SetAsInteger(l.CODIGOESTAB);
        campo("CodigoLoteCtb")->SetAsInteger(0);
        campo("DataLctoCtb")->SetAsDate(l.DATALCTOCTB);
        campo("CodigoOrigLctoCtb")->SetAsString(CodigoOrigem());
        campo("ContaCtbDeb")->SetAsLargeInt(l.CONTACTBDEB);
        campo("ContaCtbCred")->SetAsLargeInt(l.CONTACTBCRED);
        campo("CodigoHistCtb")->SetValue(l.CODIGOHISTCTB);
        campo("ComplHist")->SetAsString(l.COMPLHIST);
        campo("ValorLctoCtb")->SetAsDecimal(l.VALORLCTOCTB);
        campo("ChaveOrigem")->SetAsString(l.CHAVEORIGEM);
        campo("TransCTB")->SetAsLargeInt(l.TRANSCTB);
        cds.Post();
    }
    dm.Contabilizar();
    return int(linhas.size());
}
